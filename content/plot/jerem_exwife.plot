# Emily, Jeremy's ex-wife. They divorced two years ago.
tab Jerem_exwife
tab_id 12

1 Player label="2-10 Emily"
    Em. I know it's been a while. I need to ask you something strange.
    -> 2
2 Emily
    Jeremy. It's been eight months. Are you drunk?
    -> 3, 4
3 Player
    No. Sober. Three days.
    -> 5
4 Player
    Does it matter?
    -> 6
5 Emily
    Three days. Okay. Ask.
    -> 7
6 Emily
    It always mattered. Ask.
    -> 7
7 Player
    When we were married. The blackouts. Did they start at home or at the bar?
    -> 8
8 Emily
    At the bar. Every single time. You'd have two beers and come home like you'd had twelve.
    ---
    I told you Derek's pours were too generous. You said he was your friend.
    -> 9
9 Player
    Did anyone ever bring me home?
    -> 10
10 Emily
    Derek did. Twice. He carried you up the stairs and said "easy, buddy".
    ---
    Jeremy, why are you asking me this now?
    -> 11
11 Player
    I think I'm in trouble, Em. Not the usual kind.
    -> 12
12 Emily
    Then call someone who isn't me. I'm sorry. I mean it. Call someone who can help.
    -> 13
13 topic "Elisabeth_Sara" "2-11 Tox"

# ---- Day 5. From the hospital.
20 Player label="5-6 Still here"
    Em. It's me. I'm okay. You'll see it on the news, I wanted you to hear it from me first.
    -> 21
21 Emily
    Jeremy. Oh my God. I saw the terminal on TV. I saw your name.
    ---
    They're saying Derek. Derek from the Anchor. Is that true?
    -> 22, 23
22 Player
    It's true. All those nights. It was never the beer.
    -> 24
23 Player
    It's true. You told me about his pours. I didn't listen.
    -> 25
24 Emily
    All those nights I was so angry at you.
    -> 26
25 Emily
    I told you a hundred things you didn't listen to. This was the only one that mattered.
    -> 26
26 Emily
    I'm glad you're alive, Jeremy. I mean it. I'm really, really glad.
    -> 30, 27
27 Player
    Me too. I think. I'm still getting used to it.
    -> 50
# A box that came to her door a month ago.
50 Emily
    Jeremy, wait. Don't go yet. There's something I should have told you a month ago.
    -> 51
51 Player
    Em?
    -> 52
52 Emily
    A small box came here for you. My address, your name. No stamp. Somebody put it in the mailbox by hand.
    ---
    I thought it was you. Drunk, sending me something to say sorry. I put it in the closet.
    -> 53
53 Player
    Did you open it?
    -> 54
54 Emily
    Not then. I'm opening it now. Stay on.
    -> 55
55 Emily
    EMPTY:5
    -> 56
56 Emily
    It's a ring. A thin gold ring with a little blue stone. There's a note folded around it.
    -> 57
57 Player
    That's Hanna's. That's the ring I gave her. She was wearing it that night.
    -> 58
58 Emily
    The note says: "She said yes to the wrong man."
    ---
    Jeremy, I'm shaking. Who would send that to me?
    -> 59
59 Player
    He would. He wanted it found where I'd never look. Take it to the police, Em. Don't touch the note again.
    -> 60
60 Emily
    I'm driving there now. I'll sit in that lobby until somebody who knows your name comes down.
    -> 61
61 Player
    Thank you. I'm sorry it came to your door.
    -> 62
62 Emily
    It came to your door, Jeremy. I just happened to be living behind it.
    -> 28
28 topic "Sara-Captain Clark" "5-7 Badge"

# One more strange question, from the hospital bed.
30 Player
    Em, can I ask you one more strange thing?
    -> 31
31 Emily
    You're in a hospital bed. You get two strange things today.
    -> 32
32 Player
    Did I ever talk about Hanna? After we split. When I called you at night.
    -> 33
33 Emily
    Every time you called drunk. Before she went missing you talked about her like a lottery win. After, you said her name like you were apologizing to it.
    ---
    I used to hang up on you. Now I just feel sick.
    -> 34, 35
34 Player
    I'm sorry, Em. For all of it.
    -> 36
35 Player
    She was there every Thursday, Em. I saw her. I just never saw who was watching her.
    -> 37
36 Emily
    I know. Say it to her mother, too. And when there's a funeral, stand in the front row. Sober.
    -> 39
37 Emily
    Then look now. When there's a funeral, stand in the front row. Sober.
    -> 39
39 Player
    Em. When we were married, did Derek ever come to the house?
    -> 40
40 Emily
    Once. Your birthday. He brought a bottle, and a present wrapped in newspaper.
    ---
    A pair of dice. Bone, black dots. You laughed and put them in a drawer.
    -> 41
41 Player
    Are they still there?
    -> 42
42 Emily
    I kept the dresser when I kept the apartment. Hold on.
    -> 43
43 Emily
    EMPTY:5
    -> 44
44 Emily
    They're here. Two. Both showing one, the way he set them in the box.
    ---
    I'm taking them to the police. Today. Before I lose my nerve.
    -> 45
45 Player
    Thank you, Em.
    -> 38
38 Emily
    Get some sleep. Text me sober, in a month. And Jeremy, I'm glad you're alive. I know I said it. I'm saying it again.
    -> 63
63 Player
    Me too. I think. I'm still getting used to it.
    -> 28
