# A number with no name that writes to Sarah.
tab killer
tab_id 15

1 id243574 label="4-1 Hello Sarah"
    Hello, Sarah.
    -> 2
2 Player
    Who is this?
    -> 3
3 id243574
    Your sister sleeps on her left side. Your father listens to the radio in the garage until three.
    ---
    Your husband drives past your window. Bill drinks soda and looks at you when you're not looking.
    -> 13
13 id243574
    VIDEO:killer_follow
    -> 14
14 id243574
    Nice coat. You walk fast when you're angry.
    -> 4, 5
4 Player
    If you touch my family, I will find you and I will not arrest you.
    -> 6
5 Player
    You left the dice so someone would notice. I noticed. Talk to me.
    -> 7
6 id243574
    There she is. The one from the hearing. The one who fired six times.
    -> 8
7 id243574
    You're good. You're much better than Green. That's why you're the only one I'm writing to.
    -> 8
8 id243574
    PHOTO:photo_crime_place_victim_3_0_dice
    -> 9
9 id243574
    One for Regina, and nobody looked. So Fiona and Hanna stayed mine. One for Suzan, to start again where you'd see it. Two for your sister, as a hello.
    ---
    Three is in a jar, waiting. You have until tonight. Then I roll again.
    -> 10
10 Player
    Why?
    -> 11
11 id243574
    Because everybody forgets girls who pour drinks. I don't.
    -> 30, 37
37 Player
    Then you'll be easy to remember.
    -> 38
38 id243574
    We'll see.
    -> 50, 62
62 Player
    Let me hear her voice. Ten seconds.
    -> 51
# She makes him prove the girl is alive, and he says more than he means to.
50 Player
    Prove she's alive. Or I stop reading your messages and go back to reading your bar tab.
    -> 51
51 id243574
    Bold. Your father was bold too. For about a week.
    -> 52
52 id243574
    Ask her something only she would know. One question.
    -> 53
53 Player
    What does her mother call her when she's late for dinner?
    -> 54
54 id243574
    EMPTY:6
    -> 55
55 id243574
    "Jazzy-bird." She laughed when she said it. First time in three days.
    ---
    Don't make me sorry I let her laugh.
    -> 56
56 Player
    Jasmine. If you can read this: we're coming.
    -> 57
57 id243574
    She can't. I read to her. Mostly the weather.
    ---
    Tonight, low tide at three. Fog on the water. A good night for a ferry.
    -> 58
58 Player
    Why tell me the tide?
    -> 59
59 id243574
    So you dress warmly. I'm considerate.
    -> 60
60 Player
    I'll see you, then.
    -> 61
61 id243574
    You see me every day, Sarah. You just never look.
    -> 12
12 topic "Vudi_Vuve" "4-2 Cemetery"

# He names the women the way he knew them.
30 Player
    I haven't forgotten them. I know their names. Regina. Fiona. Hanna. Suzan.
    -> 31
31 id243574
    You read them off a list. I knew how they took their coffee.
    ---
    Regina, black, two sugars. Fiona, whatever was cheapest. Hanna never drank coffee. She said it made her hands shake.
    -> 32, 33
32 Player
    Then tell me about Jasmine. How does she take it?
    -> 34
33 Player
    You didn't know them. You watched them.
    -> 35
34 id243574
    With milk. She's drinking it right now. I'm not a monster, Sarah. I feed my guests.
    -> 39
35 id243574
    Watching is knowing. Ask your husband. He still parks under your window.
    -> 39
39 Player
    Is she hurt?
    -> 40
40 id243574
    She has a blanket and a radio. She likes the old songs. So did Regina.
    -> 41
41 Player
    Let me talk to her.
    -> 42
42 id243574
    She's asleep. I don't wake my guests.
    -> 43
43 Player
    Then tell me what you want.
    -> 44
44 id243574
    I want you to stand where I can see you. Tonight you'll get the chance.
    -> 45
45 Player
    Where?
    -> 46
46 id243574
    You'll know. Your father came asking once, then went home to his pension. You won't go home.
    -> 36
36 id243574
    Stop tracing this number. The girl at the phone company is sweet, but she's slow.
    ---
    Get some sleep. You'll want steady hands tonight.
    -> 12
