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
    -> 12
12 topic "Bill_Jeremy" "2-9 Private eye"

20 id405084 label="4-10 Last roll"
    You're remembering. I can tell. You've stopped answering Emily.
    -> 21
21 Player
    I know who you are.
    -> 22
22 id405084
    Then you know I don't bluff.
    ---
    The old ferry terminal. Tonight. Come alone and Jasmine goes home.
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
