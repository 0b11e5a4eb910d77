# Lieutenant Green, who has the Pier Nine case and does not want Sarah near it.
tab "LEITEN Green"
tab_id 18

1 "Lieutenant Green" label="1-6 Stay off"
    Quill. I hear you were at my crime scene. On leave.
    -> 2, 3
2 Player rep=-1
    Your crime scene had a PI on it before you. You're welcome.
    -> 4
3 Player rep=+1
    I was there. I didn't touch anything.
    -> 5
4 "Lieutenant Green"
    Funny. I'm writing that down for your review board.
    -> 6
5 "Lieutenant Green"
    Vuve did. He moved her hand to take a picture. I'll prove it.
    -> 6
6 "Lieutenant Green"
    Somebody broke into your sister's place. I'm sorry. That's a uniform matter, and I have a uniform on it.
    ---
    Stay off the Hale case.
    -> 7
7 Player
    The die on Lora's pillow makes it my case.
    -> 8
8 "Lieutenant Green"
    It makes it a prank. Half of Kestel read about the die in the Courier this morning.
    -> 9
9 topic "Vudi_Vuve" "1-7 Two"

50 "Lieutenant Green" label="4-6 Green folds"
    I read your father's notebook. Vuve sent it to my personal email, the idiot.
    ---
    And Joy Jenkins called the station five minutes after she called you. She says she's a witness now.
    -> 51
51 "Lieutenant Green"
    Regina Moss. I wrote "runaway". I was wrong.
    ---
    I don't say that a lot.
    -> 52, 53
52 Player rep=+1
    Then help me now.
    -> 54
53 Player rep=-1
    Three years late, Green.
    -> 55
54 "Lieutenant Green"
    I am. Harper's out on bail, and the papers still call him their man. I'll let them, one more day, so your guy feels safe.
    -> 57
55 "Lieutenant Green"
    I know. Harper's out on bail anyway, and the papers still call him their man. I'll let them, one more day. Let your guy feel safe.
    -> 57
57 repcheck "Lieutenant Green" > 0
    -> 58, 59
58 "Lieutenant Green"
    And I got a judge out of bed for the Anchor's cellar. The paper comes at two. You're hearing it before my own sergeant.
    -> 60
59 "Lieutenant Green"
    And I got a judge out of bed for the Anchor's cellar. The paper comes at two. Don't make me sorry I told you.
    -> 60
60 "Lieutenant Green"
    One more thing. The ranger house photo Lark sent us. I had a car up there at first light.
    ---
    Hanna Allen, Quill. Under the floorboards. Her key ring in her coat, a blue die on it.
    -> 61
61 "Lieutenant Green"
    Until the paper comes, nobody goes near that bar. Including you.
    -> 62, 63
62 Player
    Two o'clock. I'll be across the street.
    -> 64
63 Player
    By two she could be dead. I'm going in now.
    -> 66
64 set police_called true
    -> 65
65 "Lieutenant Green"
    Mrs. Jenkins's kitchen has a view. Sit there, drink her tea, touch nothing.
    -> 168
168 Player
    Is Derek inside?
    -> 169
169 "Lieutenant Green"
    Behind his bar, polishing glasses. He waved at my car this morning.
    -> 170
170 delay 3
    -> 171
171 "Lieutenant Green"
    Two o'clock. The judge's paper, signed. I served it on Ames across his own bar.
    ---
    He read it twice and gave me the cellar key himself. We're going in.
    -> 172
172 "Lieutenant Green"
    EMPTY:5
    -> 173
173 "Lieutenant Green"
    Cellar door behind the kegs. A padlock, new.
    -> 174
174 Player
    And?
    -> 175
175 "Lieutenant Green"
    A mattress. A bucket. A space heater, still warm.
    ---
    Bleach on everything. You can taste it from the stairs.
    -> 176
176 Player
    She was there this morning.
    -> 177
177 "Lieutenant Green"
    Under the stairs, a red die. Somebody missed it with the bleach. Or left it for you.
    -> 178
178 Player
    Jasmine's lucky die. Her mother said red.
    -> 179
179 "Lieutenant Green"
    Ames says it's from game night. He sells them for a dollar. He offered my men coffee.
    -> 180
180 Player
    Arrest him.
    -> 181
181 "Lieutenant Green"
    On a dollar die and a neighbor on a step stool? His lawyer has him out by dinner, and the girl is wherever he put her. Alone.
    ---
    I'm putting a car on the Anchor all night. If he moves, we move.
    -> 183
183 Player
    He'll see the car.
    -> 184
184 "Lieutenant Green"
    Good. Let him sweat. Sweating men make mistakes. You said that once, in a briefing. I wrote it down.
    -> 56
66 set police_called false
    -> 67
67 topic "Vudi_Vuve" "4-15 The cellar"
56 topic "general_chat" "4-7 Closed tonight"

99 "Lieutenant Green" label="1-21 Coffee" stop
    The machine on the third floor is broken again. Everyone blames me.
    ---
    It was Vuve. Two years ago. It never recovered.

# ---- Day 2. Green has a suspect of his own.
70 "Lieutenant Green" label="2-12 Boot print"
    Quill. Courtesy call, since you'll hear it anyway.
    ---
    We have a boot print at Pier Nine. Size eleven, work boot. Lark's landlady says he wears exactly that.
    -> 71, 72
71 Player rep=+1
    A boot print isn't a killer, Green.
    -> 73
72 Player rep=-1
    Who sent you the photo of the print?
    -> 74
73 "Lieutenant Green"
    It's a start. Lark doesn't come home, Lark doesn't answer his phone, Lark's boot is at my scene.
    -> 75
74 "Lieutenant Green"
    Anonymous tip. Emailed to the precinct. People help, Quill. Sometimes people help.
    -> 75
75 Player
    Someone is handing you that man, Green. Ask yourself why it's so easy.
    -> 76
76 "Lieutenant Green"
    Because sometimes it is easy. You wouldn't know. You never once took the easy one.
    ---
    Eat your dinner. I hear it's lasagna.
    -> 77
77 topic "Sara_Richard" "2-13 After dinner"

# ---- Day 5, when Bill did not come back from the dock: Green tells what Derek said.
185 "Lieutenant Green" label="5-15 The interview"
    Quill. I left a coffee on your mat, black. You didn't answer the door.
    ---
    Derek asked for you. He got me. He talked for two hours, like a man explaining the rules of a game to a new player.
    -> 186, 187
186 Player
    Tell me.
    -> 188
187 Player
    I don't want his reasons.
    -> 189
189 "Lieutenant Green"
    You'll hear them at the trial anyway. Better from me, this morning, than from his lawyer.
    -> 188
188 "Lieutenant Green"
    Michelle took their daughter and left the winter Regina vanished. She never sent him a photo. Not one.
    ---
    After that, every girl who poured his drinks was getting ready to leave him too. In his head.
    -> 190
190 Player
    So he made them stay.
    -> 191
191 "Lieutenant Green"
    His words: "I let them stay." The dice were his count of who owed him. One for the first who tried to go. Regina.
    ---
    Nobody looked, so he stopped counting out loud. Fiona's die, Hanna's: he gave them as presents and kept the girls.
    -> 192
192 "Lieutenant Green"
    Suzan was one again. Starting over where we'd see it. Your father said that before any of us. I didn't listen to him either.
    -> 193
193 Player
    And Michelle?
    -> 194
194 "Lieutenant Green"
    Found, three states away. She left because she found a bone die in the baby's crib.
    ---
    She thought it was a toy. Then she didn't.
    -> 195
195 Player
    Did he say anything about Bill?
    -> 196
196 "Lieutenant Green"
    That Bill was the only one at the Anchor who never asked him for anything. Then he asked me for a cigarette.
    ---
    I'm sorry, Quill. Bill was a better cop than me on his worst day. I'll say so at the service, if you let me.
    -> 197
197 Player
    You'll say it. Standing up.
    -> 198
198 topic "Sara_Richard" "5-16 The dock"
