# Bill writing to Jeremy, on Jeremy's phone.
tab Bill_Jeremy
tab_id 11

1 Bill label="2-9 Private eye"
    Jeremy Lark? My name is Bill Vuve. I'm a private investigator.
    ---
    I'd like to talk about Wednesday night. Just talk.
    -> 2, 3
2 Player
    I didn't do anything.
    -> 4
3 Player rep=-1
    How did you get this number?
    -> 5
4 Bill
    I believe you. That puts me in a very small club. Two members, maybe.
    -> 6
5 Bill
    Your landlady. She likes me. Everyone's landlady likes me, it's my only gift.
    -> 6
6 Bill
    Somebody is making you look bad, Jeremy. Very carefully. Does anyone have your keys?
    -> 7
7 Player
    I lose my keys all the time. They always turn up. At the bar.
    -> 8
8 Bill
    Which bar?
    -> 9
9 Player
    The Anchor.
    -> 10
10 Bill
    Yeah. I was afraid you'd say that.
    ---
    Don't drink anything you didn't open yourself. Write down everything you remember. Even dreams.
    -> 30, 12
12 Player
    I'll write it down. I have to go.
    -> 60
11 topic "Jerem_exwife" "2-10 Emily"

20 Bill label="4-11 Found you"
    Jeremy. Bill again. Sarah Quill knows about Derek. We know you were set up.
    -> 27
27 check anchor_keys
    -> 28, 21
28 Bill
    The keys you bagged on Friday had rust from the cellar lock on them, and his prints under the bleach. You did good.
    -> 21
21 Player
    He has Jasmine. He wants me at the old ferry terminal at three tonight. Alone.
    -> 22, 23
22 Player rep=+1
    I'm going. Follow me if you want. I'm not letting another one die.
    -> 29
29 set jeremy_alone true
    -> 24
23 Player
    Tell me what to do.
    -> 25
24 Bill
    Stubborn. I like you. Go slow, leave your phone on. We'll be right behind you.
    -> 26
25 Bill
    Go, but slow. Leave your phone on. We'll be right behind you.
    -> 26
26 topic "Sara_Richard" "4-12 Lock the door"

# Jeremy goes for his keys himself, and Bill keeps him typing.
60 Bill
    Go where?
    -> 61
61 Player
    The Anchor. If my keys are anywhere, they're behind the bar. I'm not waiting for a private eye to find them.
    -> 62
62 Bill
    Jeremy. I just told you not to drink anything you didn't open.
    ---
    Fine. Go. Keep typing to me while you're there. Every five minutes.
    -> 63
63 wait 20m
    -> 64
64 Player
    I'm here. Derek's wiping glasses. He waved me over like nothing happened.
    -> 65
65 Bill
    What did he say?
    -> 66
66 Player
    "Rough night, buddy?" He put a beer in front of me before I sat down. On the house.
    -> 67
67 Bill
    Don't.
    -> 68
68 Player
    I didn't. I said I'm on antibiotics. He smiled. He didn't take the glass back.
    -> 69
69 Player
    He has my keys. He says he found them by the cellar door on Thursday morning. The cellar's always locked.
    -> 70
70 Bill
    Ask him what he was doing at the cellar door.
    ---
    No. Don't ask him anything. Just leave. Now, Jeremy.
    -> 71
71 Player
    I'm out. The keys smell of bleach.
    -> 75
75 set anchor_keys true
    -> 72
72 Bill
    Put them in a bag. Don't wash your hands. I'll want both.
    ---
    And Jeremy? Go home a different way than you came.
    -> 73
73 Player
    Why?
    -> 74
74 Bill
    Because he watched you leave. Men like that always watch you leave.
    -> 11

# Bill walks Jeremy through Wednesday night.
30 Player
    Dreams? I don't even remember Wednesday.
    -> 31
31 Bill
    Start with what you do remember. What time did you get to the Anchor?
    -> 32
32 Player
    Quarter to twelve, maybe. Straight from my shift. Two beers at the bar. Then a third one I don't remember ordering.
    -> 33
33 Bill
    Who poured it?
    -> 34
34 Player
    I don't know. It was just there by my elbow. That happens at the Anchor. Somebody buys a round, nobody says who.
    -> 35
35 Bill
    And then?
    -> 36
36 Player
    Then I woke up in my car behind the ferry sheds. Still dark. I didn't look at the clock. My boots were wet.
    I thought I'd walked to the water to be sick. I do that sometimes.
    -> 37, 38
37 Player rep=+1
    Am I going crazy, Mr. Vuve?
    -> 39
38 Player
    Why do you care? You don't even know me.
    -> 40
39 Bill
    Bill. And no. You're being drugged, which is worse for your liver and better for your conscience.
    -> 41
40 Bill
    Because I know what it's like to wake up somewhere and not know how I got there. Mine was whisky.
    ---
    Yours isn't.
    -> 41
41 Bill
    One more question. The boots. Where are they now?
    -> 42
42 Player
    In the trunk. I haven't touched them.
    -> 43
43 Bill
    Good. Keep not touching them. And lock the car, Jeremy. Even when you think you've lost the keys again.
    -> 44
44 Player
    Mr. Vuve. Why does it always come back to the Anchor?
    -> 45
45 Bill
    Because it's where you go when nobody's waiting at home. I went for six years.
    -> 46
46 Player
    Did you ever black out there?
    -> 47
47 Bill
    Most nights. But mine came out of a bottle I paid for. Yours came with a smile.
    -> 11
