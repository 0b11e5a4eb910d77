# Joy Jenkins, who lives across Water Street from the Anchor.
tab missis_Jenkins
tab_id 23

2 "Missis Jenkins" label="4-5 The neighbor"
    Hello, is this the lady detective? The one from the paper? This is Joy Jenkins, across from the Anchor.
    -> 3
3 Player
    Yes, Mrs. Jenkins. What can I do for you?
    -> 4
4 "Missis Jenkins"
    I don't like to gossip. I'm not a gossip. My late husband was a gossip.
    ---
    But last night I let the dog out at two and there was a light in the bar's cellar. The little window at the street.
    -> 5
5 "Missis Jenkins"
    PHOTO:photo_dog_labrador
    -> 6
6 "Missis Jenkins"
    That's Buster. He barked at the window. He never barks.
    -> 7, 8
7 Player
    What did you see, Mrs. Jenkins?
    -> 9
8 Player
    Was Derek there?
    -> 10
9 "Missis Jenkins"
    A girl. In a red jacket. Her hands on the glass. And then the light went off.
    -> 11
10 "Missis Jenkins"
    His van was. And then I saw a girl. In a red jacket. Her hands on the glass. And then the light went off.
    -> 11
11 Player
    Jasmine. She's alive.
    -> 12
12 "Missis Jenkins"
    I should have called someone. I thought it was one of his game nights. I'm sorry.
    -> 13
13 Player
    You called me. That's exactly right. Stay inside tonight.
    -> 30
14 topic "LEITEN Green" "4-6 Green folds"

# The van that leaves with no lights, and a one-word signal.
30 Player
    One more thing, Mrs. Jenkins. Has Derek been acting differently lately?
    -> 31
31 "Missis Jenkins"
    Derek? He carried my groceries up last week. He always does. He brings Buster bones from the kitchen.
    ---
    But he's been closing early. The sign says ten, and he puts the chairs up at nine. And the van goes out at night with no lights until the corner.
    -> 32
32 Player
    Which way does it go?
    -> 33
33 "Missis Jenkins"
    Toward the ferries. Always toward the ferries. Buster goes to the window and whines.
    ---
    My late husband would say I'm making up a story. He liked to say that.
    -> 34, 35
34 Player
    You're not making up a story. You're a witness.
    -> 36
35 Player
    Can you see the back door of the bar from your place?
    -> 37
36 "Missis Jenkins"
    A witness. Well. Nobody has ever called me that.
    ---
    I can see the back door from the kitchen, if I stand on the step stool.
    -> 38
37 "Missis Jenkins"
    From the kitchen, if I stand on the step stool. I'm seventy-eight, dear, so don't tell my daughter.
    -> 38
38 Player
    Don't stand on anything tonight. If the van moves, text me. One word: "Van".
    -> 39
39 "Missis Jenkins"
    Van. I can do that. I'll keep the phone by the kettle.
    -> 14

# ---- Day 4, two in the morning. The word she promised.
50 "Missis Jenkins" label="4-14 Van"
    Van
    -> 51
51 Player
    Thank you, Mrs. Jenkins. Stay inside. Lock the door.
    -> 52
52 "Missis Jenkins"
    No lights until the corner. Toward the ferries, like always. The police car didn't move. I think the young man is asleep.
    ---
    I'm not on the step stool. I'm on a chair. A chair is allowed.
    -> 53
53 topic "Vudi_Vuve" "5-1 The ferry"
