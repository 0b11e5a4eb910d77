# Laura, Sarah's younger sister. Everyone calls her Lora.
tab Sara-Lora
tab_id 16

22 Lora label="1-5 Break-in"
    Sarah. Someone was in my house.
    -> 23
23 Lora
    PHOTO:photo_loras_house_upside_down
    -> 24
24 Player
    Are you inside right now?
    -> 25
25 Lora
    On the porch. I didn't go further than the hall. Everything is upside down. The couch is cut open.
    -> 26, 27
26 Player
    Get in your car. Lock it. I'm calling a unit.
    -> 28
27 Player
    Is anything missing?
    -> 29
28 Lora
    I'm in the car. Sarah, I'm scared. I'm really scared.
    -> 29
29 Lora
    Nothing's missing. My laptop is right there. My jewelry box. He took nothing.
    ---
    But there's something on my pillow. I saw it through the bedroom door.
    -> 30
30 Player
    What is it?
    -> 31
31 Lora
    A die. One of those white ones. It shows two dots.
    -> 32
32 Player
    Don't touch it. Drive to Mom and Dad's. Now.
    -> 33
33 Lora
    Who would do this? I'm a dental hygienist. I clean teeth.
    -> 34
34 Player
    He's doing it because of me. I'm sorry, Lora.
    -> 35
35 Lora
    Don't be sorry. Catch him.
    -> 36
36 topic "LEITEN Green" "1-6 Stay off"

60 Lora label="4-4 Lora"
    Dad made me sleep in your old room. There are still posters of that band on the wall.
    -> 61
61 Player
    I'm so sorry about your house.
    -> 62
62 Lora
    The insurance guy said "random vandalism". I laughed at him. Like a crazy person.
    ---
    Are you close?
    -> 63, 64
63 Player
    Very close. A day, maybe two.
    -> 65
64 Player
    I can't say.
    -> 65
65 Lora
    Okay. Then I'll stay in the poster room one more night.
    -> 70
66 topic "missis_Jenkins" "4-5 The neighbor"

# ---- Day 1, evening. Lora at their parents' house.
40 Lora label="1-8 Mom's couch"
    I'm on Mom's couch. She has given me tea, soup, a blanket and a lecture. In that order.
    -> 41
41 Player
    How are you holding up?
    -> 42
42 Lora
    Dad has checked the locks four times. He thinks I don't hear him. The whole street hears him.
    ---
    He took his old service pistol out of the safe. Then he put it back. Then he took it out again.
    -> 43, 44
43 Player
    Let him. It helps him feel useful.
    -> 45
44 Player
    Tell him to leave it in the safe. Please.
    -> 46
45 Lora
    Useful. He's cleaning it on the kitchen table. Mom is cleaning around him. It's a whole ballet.
    -> 47
46 Lora
    I told him. He said "it's in the safe" and patted his jacket. So.
    -> 47
47 Lora
    Sarah. Why me? I don't even work at a bar. I haven't been to the Anchor since college.
    -> 48
48 Player
    It's not about you. It's about me. He wants me to feel him standing behind me.
    -> 49
49 Lora
    Well, he did a great job. I feel him standing behind you from here.
    ---
    Go do your thing. I'll be under the blanket, pretending I'm twelve.
    -> 50
50 topic "general_chat" "1-9 Harbor Watch"

# A night in Sarah's old room: the squad car, the sticker, the phone under the pillow.
70 Lora
    Can I ask you something? When you were my age, in this room, did you already want to be a cop?
    -> 71
71 Player
    I wanted to be a vet. Then Dad took me to the station on Take Your Daughter to Work Day and let me sit in a squad car.
    -> 72
72 Lora
    That's it? A car?
    ---
    I became a hygienist because the dentist gave me a sticker. We're a very easily bribed family.
    -> 73, 74
73 Player
    Easily bribed and very stubborn. That's Dad's side.
    -> 75
74 Player
    Lora, keep your phone on tonight. Just in case.
    -> 76
75 Lora
    Mom's side, actually. Dad is just louder about it.
    -> 77
76 Lora
    It's on. It's always on. I sleep with it under my pillow now. Right where the die was. Funny, isn't it.
    -> 77
77 Lora
    Go. Catch him. Then come home and take these posters down. They're staring at me.
    -> 66
