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
7 Player rep=+1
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
    -> 14
14 topic "LEITEN Green" "4-6 Green folds"
