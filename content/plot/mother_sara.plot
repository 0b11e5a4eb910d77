# Sarah and her mother. Mom worries in full sentences.
tab Mother-Sara
tab_id 2

# ---- Day 0, right after Richard.
111 Mother label="0-2 Mom at night"
    Sarah, are you awake? Richard called me. He sounded so sad, sweetheart.
    -> 112
112 Player
    Mom. It's the middle of the night.
    -> 113
113 Mother
    I know what time it is. I haven't slept properly since March.
    ---
    Your father pretends he sleeps. He doesn't. He listens to the police radio in the garage.
    -> 114
114 Player
    He still has that thing?
    -> 115
115 Mother
    Thirty years on the force, you think he'd give up his radio?
    ---
    Something happened at the harbor tonight. He went very quiet.
    -> 121, 122
121 Player rep=+1
    I'm fine, Mom. I'm home.
    -> 123
122 Player rep=-1
    Don't start. I'm on leave, remember?
    -> 124
123 Mother
    Good. Stay home. Eat something that isn't cereal.
    -> 125
124 Mother
    I remember. I'm the one who drove you to the hearing.
    ---
    I'm not starting. I'm just your mother.
    -> 125
125 Mother
    And Richard. Will you at least talk to him?
    -> 126, 127
126 Player rep=+1
    We're talking. He asked me to dinner.
    -> 128
127 Player
    Mom, that's between me and him.
    -> 129
128 Mother
    Oh, thank God. Lucio's? Wear the green dress.
    -> 130
129 Mother
    Of course it is. I'm only the woman who made the wedding cake.
    -> 130
130 Mother
    Go to bed, Sarah. I love you.
    ---
    Your phone is buzzing, isn't it? I can hear it in how you type.
    -> 131
131 Player
    It's the Captain. I have to go.
    -> 132
132 Mother
    At two in the morning. On leave. Of course.
    -> 133
133 topic "Sara-Captain Clark" "0-3 Pier Nine"

# ---- Day 1. Sunday soup.
1 Mother label="1-2 Sunday soup"
    Sunday lunch. Your father is making his famous soup. Don't make that face.
    -> 2
2 Mother
    PHOTO:photo_green_soup
    -> 3
3 Player
    It's green, Mom. Soup shouldn't be that green.
    -> 4
4 Mother
    It's spinach. It's good for you. Lora is coming. And I invited Richard.
    -> 5, 6
5 Player rep=-1
    You invited Richard? Without asking me?
    -> 7
6 Player rep=+1
    Fine. Tell Dad I'll bring bread.
    -> 8
7 Mother
    I'm asking you now. Isn't that how it works?
    -> 8
8 Mother
    And one more thing. Your father asked me to give you a message. He won't text you himself, he's stubborn.
    ---
    He said: "Tell her Pier Nine isn't the first."
    -> 9
9 Player
    What does that mean?
    -> 10
10 Mother
    You know him. He says one sentence and then goes to fix the gutter.
    ---
    Ask him yourself. He has a phone. He just pretends he doesn't.
    -> 11
11 topic "Sara_Richard" "1-3 Invited"

# ---- Notification dialog.
105 Mother label="2-21 Photo album" stop
    I found the album from your graduation. You and Lora in those awful hats.
    ---
    Your father kept your badge photo in his wallet. Did you know that?

# ---- Day 2. Before the dinner.
140 Mother label="2-2 Green dress"
    Are you wearing the green dress? Tell me you're wearing the green dress.
    -> 141, 142
141 Player rep=+1
    I'm wearing the green dress, Mom.
    -> 143
142 Player rep=-1
    I'm wearing jeans. It's lasagna, not the opera.
    -> 144
143 Mother
    Oh, good. He always looked at you in that dress like you'd just walked off a plane.
    -> 145
144 Mother
    Jeans. On a reconciliation dinner. I raised you, I know I did, I was there.
    -> 145
145 Mother
    Lora is asleep on the couch. Your father is asleep in his chair with the radio on his stomach.
    ---
    It's the first time they've both slept since yesterday.
    -> 146
146 Player
    Thank you for taking care of her.
    -> 147
147 Mother
    I'm her mother. And yours, even when you forget.
    ---
    Be nice to Richard tonight. Not easy. Nice. There's a difference.
    -> 148
148 topic "oliver" "2-3 Someone asked"

# ---- Day 5. The end of it.
160 Mother label="5-10 Soup"
    Your father woke me at four. He was standing in the hall with the radio, crying.
    ---
    He said "she got him". That's all he said. Then he made coffee and burned it.
    -> 161
161 Player
    I'm okay, Mom. I'm not hurt.
    -> 176
176 check lost_bill
    -> 177, 174
177 Mother
    I heard about Bill. Your father went out to the garage and sat there with the radio off.
    ---
    He said Bill got one more chance than most men, and he used it on you.
    -> 162
174 check lost_jasmine
    -> 175, 162
175 Mother
    I heard about the girl. Your father turned the radio off when they said her name.
    -> 162
162 Mother
    Hanna Allen's mother called me. They told her it's Hanna. They're bringing her home.
    ---
    She wanted me to tell you thank you. She said you asked about Hanna, not about a file.
    -> 163, 164
163 Player rep=+1
    I'll call her today.
    -> 165
164 Player
    I should have been faster.
    -> 166
165 Mother
    Good. Call her. Then come here. Your father is making the soup again.
    -> 167
166 Mother
    Sweetheart. You were faster than three years of everyone else.
    ---
    Come here when you can. Your father is making the soup again.
    -> 167
167 Mother
    PHOTO:photo_green_soup
    -> 168
168 Player
    It's still green.
    -> 169
169 Mother
    It's always going to be green. That's how you know you're home.
    -> 178
178 check lost_bill
    -> 173, 171
171 repcheck Mother > 0
    -> 172, 173
172 Mother
    Bring Lora. And Richard, if you want him. And that Bill, he eats like a man who lives alone.
    -> 179
173 Mother
    Come when you want. You don't have to call first. You never did.
    -> 179
# Bill's statements, or Green's, when Bill did not come back from the dock.
179 check lost_bill
    -> 180, 170
180 topic "LEITEN Green" "5-15 The interview"
170 topic "Vudi_Vuve" "5-11 Statements"
