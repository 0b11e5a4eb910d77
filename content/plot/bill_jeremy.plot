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
    -> 11
11 topic "Jerem_exwife" "2-10 Emily"

20 Bill label="4-11 Found you"
    Jeremy. Bill again. Sarah Quill knows about Derek. We know you were set up.
    -> 21
21 Player
    He has Jasmine. He wants me at the old ferry terminal tonight. Alone.
    -> 22, 23
22 Player rep=+1
    I'm going. Follow me if you want. I'm not letting another one die.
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
