# Mrs. Fisher, whose daughter Jasmine went missing a month ago.
tab missis_fisher
tab_id 10

2 Player label="1-16 Jasmine"
    Mrs. Fisher, this is Sarah Quill. You've been calling about Jasmine. I'm sorry it took a month.
    -> 3
3 missis_Fisher
    Thirty-one days. Thirty-one calls. You're the first one to call back.
    -> 4
4 missis_Fisher
    They say she ran away. She didn't take her phone charger. Nineteen-year-olds don't run away without a charger.
    -> 5
5 missis_Fisher
    VIDEO:video_missis_fisher_empty_room
    -> 6
6 missis_Fisher
    That's her room. Everything is where it was. I dust around things.
    -> 7, 8
7 Player
    I believe you. She didn't run away.
    -> 9
8 Player
    Was anything missing from her room?
    -> 10
9 missis_Fisher
    Say it again.
    ---
    No. Don't. Just find her.
    -> 14
14 missis_Fisher
    She took her jacket and her key. And her die, the red one she always carried. Her lucky one.
    ---
    You don't take your lucky die if you mean to disappear.
    -> 11
10 missis_Fisher
    Her jacket. Her house key. The die she always carried, a red one. Her lucky one.
    -> 11
11 missis_Fisher
    Find her, Detective.
    -> 12
12 wait 6h
    -> 13
13 topic "Vudi_Vuve" "2-1 Sleepless"

# ---- Day 5.
20 missis_Fisher label="5-9 Home"
    She's asleep. In her own bed. I'm sitting on the floor next to it like when she was four.
    -> 21, 26
26 Player
    Stay on the floor as long as you like. Nobody's counting.
    -> 22
21 Player
    How is she?
    -> 22
22 missis_Fisher
    She doesn't talk much. She asked for her lucky die back. I told her we'll buy a new one. A hundred new ones.
    ---
    Then she asked if the policewoman with the tired eyes is okay.
    -> 23
23 Player
    Tell her I'm fine. Tell her I'm proud of her.
    -> 24
24 missis_Fisher
    I will. She wants to meet you. She says she'll bake you something. She's never baked anything in her life.
    -> 30
25 topic "Mother-Sara" "5-10 Soup"

# What Jasmine asked for first.
30 Player
    What did she ask for first, when she got home?
    -> 31
31 missis_Fisher
    A shower. Then pancakes. Then she wanted her window open, even though it's cold.
    ---
    She says she wants to hear the street. Cars. People. Dogs. Anything that isn't a cellar.
    -> 32
32 Player
    Leave it open. Let her hear all of it.
    -> 33
33 missis_Fisher
    I will. And I'll sit right here until she wakes up. I don't care if it takes a week.
    -> 25

# ---- Day 5, when the terminal cost her daughter.
40 missis_Fisher label="5-13 Her window"
    They let me sit with her. They said I could take as long as I wanted. I took an hour, and then I was afraid to take more.
    -> 41, 42
41 Player
    I'm so sorry, Mrs. Fisher.
    -> 43
42 Player
    I should have been there sooner.
    -> 44
43 missis_Fisher
    Everybody is sorry. The nurse, the policemen, the man in the hall holding his belt. I keep saying thank you. I don't know what for.
    -> 45
44 missis_Fisher
    You were there. The boy, Jeremy, told me he held her head the whole time. I needed one person to say she wasn't alone.
    -> 45
45 missis_Fisher
    They kept her die. The red one. Evidence, they said. I told them it was lucky, and nobody laughed.
    ---
    I'm going home to open her window. She always wanted it open, even when it's cold.
    -> 46
46 Player
    Call me when you want. Any hour. I don't sleep much.
    -> 47
47 missis_Fisher
    Not tonight. Tonight I'm going to sit by her window and listen to the street for her.
    -> 25
