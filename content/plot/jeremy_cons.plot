# Jeremy Lark's phone: a contact with no name who knows everything Jeremy forgot.
# At 44.04 or 45.02 the contact renames itself before Jeremy's eyes.
tab "Jeremy - cons"
tab_id 5

# ---- Day 0. Jeremy wakes up in the wrong place.
1 uknown label="0-5 Wake up"
    You're awake. Good.
    -> 2
2 music music_jeremy_night
    -> 3
3 Player
    Who is this?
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
8 uknown memory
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
103 uknown label="2-3 Hanna's number"
    You haven't slept in two days.
    -> 104
104 Player
    How would you know.
    -> 105
105 uknown
    Same way I know you opened Hanna's chat forty times tonight. You don't write. You just look.
    -> 106, 107
106 Player rep=-1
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
112 topic "Hanna" "2-4 Read receipts"

# ---- Day 4. Remember.
300 uknown label="4-8 Remember"
    The police are looking for you, Jeremy. A woman detective and a man who smells like mints.
    -> 301
301 Player
    I'm in the ferry yard again. In the paint shed. I can't go home.
    -> 302
302 uknown
    Then let's finish. Close your eyes. The Anchor. Eleven forty-five.
    -> 303
303 uknown memory
    The third beer tastes like pennies.
    -> 304
304 uknown memory
    Derek says "on the house". Derek always says "on the house".
    -> 305
305 uknown memory
    The back room. A jar of dice on the shelf. Derek lifts me by the arm. "Easy, buddy. I'll drive you."
    -> 306
306 Player
    Derek.
    ---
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
312 topic "killer_jeremy" "4-9 Last roll"
