# A number with no name that writes to Jeremy. The one who counts.
tab killer_jeremy
tab_id 14

1 id405084 label="2-8 Roll"
    You've been a good partner, Jeremy. You just don't know it.
    -> 2
2 Player
    Who are you?
    -> 3
3 id405084
    The one who drives you home.
    ---
    Don't bother blocking. I have your keys. I've had them for years.
    -> 4
4 id405084
    PHOTO:photo_crime_scene_victim_1_2
    -> 5
5 Player
    Oh God. That's her. That's the girl from the pier.
    -> 6
6 id405084
    Look at the lower left corner. Your boot print. Size eleven. The police have this photo too, and the boots are in your car.
    -> 7, 8
7 Player
    Why me?
    -> 9
8 Player
    I'll tell them everything.
    -> 10
9 id405084
    Because you drink alone and nobody misses you when you sleep.
    -> 11
10 id405084
    Tell them what? You don't remember anything. That's what I like about you.
    -> 11
11 id405084
    Roll the dice, Jeremy.
    -> 30, 39
39 Player
    Leave me alone.
    -> 40
40 id405084
    Never. You'd miss me.
    -> 70
# He has been in Jeremy's home.
70 id405084
    You left the kitchen light on this morning. I turned it off. Electricity costs money, Jeremy.
    -> 71
71 Player
    You were in my apartment?
    -> 72
72 id405084
    The third stair creaks. The fridge hums like it's thinking. Hanna's photo was face down on the shelf.
    ---
    I stood it up. She should see how you live.
    -> 73
73 Player
    I'm going home. Right now.
    -> 74
74 wait 15m
    -> 75
75 Player
    Her photo is standing up. And my spare key is gone from the hook.
    -> 76
76 id405084
    Not gone. Borrowed. Like your car. Like your Thursdays.
    -> 77
77 Player
    There's something on my pillow.
    -> 78
78 id405084
    A present. Don't bother rolling it. It only knows one number.
    -> 79
79 Player
    A white die. Every side is a one.
    -> 80
80 id405084
    One is where everything starts again. Keep it warm for me.
    -> 81
81 Player
    I'm changing the locks.
    -> 82
82 id405084
    Change them. Lock your door tonight, Jeremy. I'll still be the one who drives you home.
    -> 38
12 topic "Bill_Jeremy" "2-9 Private eye"

20 id405084 label="4-10 Last roll"
    You're remembering. I can tell. You've stopped drinking what I pour.
    -> 21
21 Player
    I know who you are.
    -> 22
22 id405084
    Then you know I don't bluff.
    ---
    The old ferry terminal. Three o'clock tonight, when the harbor sleeps. Come alone and Jasmine goes home.
    -> 23
23 id405084
    VIDEO:video_victim2_killer
    -> 24
24 Player
    Don't touch her.
    -> 25
25 id405084
    Three is such a nice number. Don't make me need a four.
    -> 26
26 topic "Bill_Jeremy" "4-11 Found you"

# A receipt in Jeremy's jacket, paid by someone else.
30 Player
    I'm not playing your game.
    -> 31
31 id405084
    You've played it for six years. Every Thursday. You just thought you were losing at cards.
    ---
    Check your jacket. The inside pocket.
    -> 32
32 Player
    A receipt from the Anchor. Wednesday, 23:52. Two beers. I don't remember paying.
    -> 33
33 id405084
    You didn't. I paid for you. I always do.
    ---
    Keep it. It's the only proof you were awake that night.
    -> 34, 35
34 Player
    I never did anything for you.
    -> 36
35 Player
    I'm taking this to the police.
    -> 37
36 id405084
    You lent me your car. You just don't remember lending it.
    -> 41
37 id405084
    Good boy. Let them find a receipt in your pocket and mud from the pier on your boots. Let's see who they believe.
    -> 41
41 Player
    Why Hanna?
    -> 42
42 id405084
    Because she was going to leave with you. Everybody leaves this harbor sooner or later. I help them stay.
    -> 43
43 Player
    You're sick.
    -> 44
44 id405084
    I'm patient. Sick men get caught.
    -> 45
45 Player
    I'm going to remember your face.
    -> 46
46 id405084
    You see it every Thursday. You've never once remembered it.
    ---
    Tonight you'll dream about it. Tomorrow you won't.
    -> 38
38 id405084
    Keep your phone charged, Jeremy. I'll tell you when it's your turn.
    -> 12
