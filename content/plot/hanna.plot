# Hanna Allen's old number, on Jeremy's phone. Hanna vanished a year ago.
# Jeremy kept paying for her phone. Somebody else kept the phone.
tab Hanna
tab_id 13

1 Hanna label="2-7 Read receipts"
    Hi Jem.
    -> 2
2 Player
    Who is this?
    -> 3
3 Hanna
    You know who this is. You pay for me every month.
    -> 4, 5
4 Player
    Hanna? Hanna, where are you?
    -> 6
5 Player
    This isn't funny. Whoever you are, this is sick.
    -> 7
6 Hanna
    Somewhere cold. You'd have found me if you'd looked.
    -> 8
7 Hanna
    Sick is leaving a girl on a dock and going to sleep in your car.
    -> 8
8 Hanna
    PHOTO:photo_coin
    -> 9
9 Player
    A coin? What does that mean?
    -> 10
10 Hanna
    Heads, you tell the police and they look at you. Tails, you keep quiet and they look at you anyway.
    ---
    Either way, somebody looks at you.
    -> 11
11 Player
    I'm calling the police.
    -> 12
12 Hanna
    Do it. I'll wait.
    -> 13
13 topic "killer_jeremy" "2-8 Roll"


185 Player label="3-9 Hanna's phone"
    I know you're not her. Tell me where she is.
    -> 186
186 Hanna
    Took you a year to ask the right question.
    -> 187
187 Hanna
    PHOTO:photo_house_forest
    -> 188
188 Hanna
    Up past the reservoir. The old ranger house. She liked the view. I gave her the view.
    -> 189, 190
189 Player
    I'm going to find you.
    -> 191
190 Player
    I'm sending this to the police.
    -> 192
191 Hanna
    You found me every Thursday for six years, Jem. You just never looked up from your beer.
    -> 193
192 Hanna
    Good. Send it to Quill. She'll like it. She collects.
    -> 193
193 delay 2
    -> 194
194 Player
    I sent it to the police. Hanna, I'm sorry. I'm so sorry.
    -> 200
195 topic "Bot" "3-10 Notes"

# The night Hanna asked Jeremy to walk her to the bus.
200 Hanna
    Sorry is for people who can still fix things.
    ---
    Do you remember her last night at the Anchor? You were on your fourth beer. She asked you to walk her to the bus.
    -> 201
201 Player
    I don't remember that.
    -> 202
202 Hanna
    Of course you don't. You said "five more minutes". So somebody else walked her.
    -> 203, 204
203 Player
    Who walked her?
    -> 205
204 Player
    You're lying. You're trying to break me.
    -> 206
205 Hanna
    Someone who always walks the girls. Someone everybody thanks.
    -> 207
206 Hanna
    You were broken before I met you, Jem. I only noticed.
    -> 207
207 Hanna
    Put the kettle on, Jem. She's waited a year. She can wait until morning.
    -> 195
