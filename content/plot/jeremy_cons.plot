# Jeremy Lark's phone: a contact with no name who knows everything Jeremy forgot.
# At 44.04 or 45.02 the contact renames itself before Jeremy's eyes.
tab "Jeremy - cons"
tab_id 5

# ---- Day 0. Jeremy wakes up in the wrong place.
1 uknown label="0-5 Wake up"
    You're awake. Good.
    -> 2
2 music music_jeremy_night
    -> 52
52 pass
    -> 3, 53
3 Player
    Who is this?
    -> 4
53 Player
    Wrong number.
    -> 54
54 uknown
    No, Jeremy. It's the only right one.
    -> 4
4 uknown
    Look around first. Where are you?
    -> 5
5 Player
    In my car. In a parking lot. I don't remember driving here.
    -> 6
6 uknown
    You never remember the driving. Look at your hands.
    -> 7
7 uknown
    SUPERVIDEO:video_jeremy_nightmere_1
    -> 8
8 Jeremy memory
    Water under the pier. A light going on and off. Someone laughing at the bar.
    -> 9
9 Player
    There's dirt under my nails. And something dark. Is that oil?
    -> 10, 11
10 Player
    What did I do?
    -> 12
11 Player
    Who the hell are you? How did you get my number?
    -> 13
12 uknown
    You're asking the wrong question, Jeremy. Ask what you saw.
    -> 44
13 uknown
    I've always had your number.
    -> 45
44 uknown
    You saw a girl on the dock. You saw a man carry her.
    ---
    You tried to shout and nothing came out. Like in the dreams.
    ---
    You don't believe me because you don't remember. That's fine. I remember for you.
    ---
    I'm the part of you that stayed awake.
    -> 46
45 uknown
    Think. Who else knows about the dreams? Who else knows about Hanna?
    ---
    I'm the part of you that stayed awake.
    -> 46
46 Player
    This is a joke. Emily put you up to this.
    -> 47
47 uknown
    Emily hasn't spoken to you in eight months. You know that too.
    ---
    Go home, Jeremy. Wash your hands. Don't answer the door.
    -> 48
48 Player
    And then what?
    -> 50
50 uknown
    Then you sleep, and I watch.
    -> 51
51 topic "Vudi_Vuve" "0-6 The drone kid"

# ---- Day 0, later. The locker.
14 uknown label="0-9 The locker"
    They found her.
    ---
    And you were there, Jeremy.
    -> 15
15 Player
    I was at work. I clocked out at eleven forty. I went to the Anchor like always.
    -> 16
16 uknown
    And then?
    -> 17
17 Player
    Then I woke up in the car.
    -> 420
420 Jeremy memory
    A locker door, banging. A hand on my shoulder that smelled of lemons and bleach. Somebody said: sleep, Jeremy.
    -> 18
18 uknown
    Check your locker at the ferry yard. Top shelf. The hoodie.
    -> 19, 20
19 Player
    I don't own a grey hoodie.
    -> 21
20 Player
    I'm not going anywhere near the ferry yard.
    -> 22
21 uknown
    I didn't say grey.
    -> 23
22 uknown
    Then someone else will open it first. Someone with a badge.
    -> 23
23 uknown
    Go now. Before the day shift.
    -> 24
24 delay 3
    -> 25
25 Player
    It's here. Grey. An anchor on the back. It's not mine. I swear it's not mine.
    -> 26
26 uknown
    I believe you. I'm the only one who will.
    ---
    Take it. Don't wash it. Don't throw it away. It's the only thing he touched that you have.
    -> 27
27 Player
    Who is he?
    -> 28
28 uknown
    When you remember, I'll tell you.
    -> 29
29 topic "Vudi_Vuve" "0-10 Suzan"

# ---- Day 2. Hanna's number.
103 uknown label="2-6 Hanna's number"
    You haven't slept in two days.
    -> 104
104 Player
    How would you know.
    -> 105
105 uknown
    Same way I know you opened Hanna's chat forty times tonight. You don't write. You just look.
    -> 106, 107
106 Player
    Leave her out of this.
    -> 108
107 Player
    It's been a year. I still pay for her phone plan. Isn't that stupid?
    -> 109
108 uknown
    I can't. She's the first thing you forgot.
    -> 110
109 uknown
    It's not stupid. It's the only smart thing you did that month.
    -> 110
110 uknown
    Look at her chat again. Look at the top.
    -> 111
111 Player
    "Seen." It says seen. Just now.
    -> 112
112 topic "Hanna" "2-7 Read receipts"

# ---- Day 4. Remember.
300 uknown label="4-9 Remember"
    The police are looking for you, Jeremy. A woman detective and a man who smells like mints.
    -> 301
301 Player
    I'm in the ferry yard again. In the paint shed. I can't go home.
    -> 302
302 uknown
    Then let's finish. Close your eyes. The Anchor. Eleven forty-five.
    -> 303
303 Jeremy memory
    The third beer tastes like pennies.
    -> 304
304 Jeremy memory
    Derek says "on the house". Derek always says "on the house".
    -> 305
305 Jeremy memory
    The back room. A jar of dice on the shelf. Derek lifts me by the arm. "Easy, buddy. I'll drive you."
    -> 306
306 Player
    Derek.
    It was Derek. Every time. Every blackout.
    -> 307
307 uknown
    Now you remember. Now I can go quiet.
    -> 308, 309
308 Player
    Don't go. I don't know what to do.
    -> 310
309 Player
    I'm calling the police.
    -> 311
310 uknown
    You know exactly what to do. You always did. You just needed me to say it.
    -> 312
311 uknown
    Good. Call the woman. Quill. She's the only one looking in the right direction.
    -> 312
312 topic "killer_jeremy" "4-10 Last roll"

# ---- Day 1. Jeremy hides in the ferry yard.
60 uknown label="1-13 Hiding"
    You didn't go home.
    -> 61
61 Player
    There's a police car outside the laundromat. I saw it from the bus.
    I'm in the paint shed at the yard. Nobody comes here before the night shift.
    -> 62
62 uknown
    Good. Cold, but good. Do you still have the hoodie?
    -> 63
63 Player
    In a trash bag. It smells like the pier.
    -> 64, 65
64 Player
    Tell me about Hanna. You said she's the first thing I forgot.
    -> 66
65 Player
    I should just turn myself in. Tell them I don't remember.
    -> 67
66 uknown
    The night she left, you were at the Anchor, celebrating. She'd said yes to you two days before.
    ---
    You had two beers. You woke up in the car. Sound familiar?
    -> 68
67 uknown
    "I don't remember" is what they want you to say. It's the easiest sentence in the world to convict.
    -> 68
68 Player
    I looked for her. I put up posters for months.
    -> 69
69 Jeremy memory
    A poster on the Anchor's door. Hanna smiling. Someone's hand smoothing the tape down. A big hand. A ring.
    -> 70
70 Player
    Whose hand is that?
    -> 71
71 uknown
    Not yet. You'll run straight at him, and he's better at this than you.
    ---
    Sleep. I'll keep watch. I always do.
    -> 72
72 topic "Treater_Sara" "1-14 Session"

# ---- Day 5. After the terminal.
400 uknown label="5-5 Awake"
    Jeremy.
    -> 401
401 Player
    I'm in a hospital. There's a nurse and a policeman by the door. The policeman is asleep.
    -> 402
402 uknown
    You walked in there, and you didn't forget anything. Not one minute of it.
    -> 403
403 Player
    Jasmine?
    -> 412
412 check lost_jasmine
    -> 413, 404
413 uknown
    No. You held her head and you counted. It wasn't enough, and it was never yours to be enough.
    -> 405, 406
404 uknown
    Alive. In the room down the hall. Her mother hasn't let go of her hand since they brought her in.
    -> 405, 406
405 Player
    Will you go away now?
    -> 407
406 Player
    Who are you, really?
    -> 408
407 uknown
    I was never away. I'll just be quieter. You won't need me shouting.
    ---
    But not before you know who's been writing to you.
    -> 408
408 uknown
    You already know. You set up this number the night Hanna disappeared. You just didn't remember doing it.
    ---
    You wanted someone to keep watch. So you did.
    ---
    The locker, the hoodie, the hand that smelled of bleach: you saw it all that night through half-shut eyes. I only kept it for you.
    -> 409
409 uknown
    Go to her funeral, Jeremy. They'll bring her home from the ranger house now. Go sober. Go early.
    -> 410
410 Player
    I will.
    -> 411
411 topic "Jerem_exwife" "5-6 Still here"

# ---- Day 3. The news names somebody else.
200 uknown label="3-3 The wrong man"
    Turn on the radio.
    -> 201
201 Player
    They arrested someone. Nick Harper. I know Nick. He works the deck on the night ferry. He cried when his dog got sick.
    -> 202
202 uknown
    And now the whole city is calling him the Dice Killer.
    -> 203, 204
203 Player
    I have to tell them. It wasn't Nick. I have the hoodie.
    -> 205
204 Player
    Good. Let them have him. Then they stop looking for me.
    -> 206
205 uknown
    And they'll take the hoodie, and then they'll take you. Nick goes home, you go in. Is that a trade you want?
    -> 207
206 uknown
    You don't mean that. I know, because I'm the one who would mean it, and I don't.
    -> 207
207 Player
    Then what do I do?
    -> 208
208 uknown
    Nothing, for one more day. Somebody is already looking in the right direction. A woman. Her father was a cop.
    ---
    Let her get closer. Then we help her.
    -> 209
209 Player
    How do you know all this?
    -> 210
210 uknown
    You read the paper at the Anchor every night for six years. You just never remember reading it.
    -> 211
211 topic "Prosecut" "3-4 Charges"
