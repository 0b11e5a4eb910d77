# Mrs. May, whose daughter Fiona was found in the canal two years ago.
tab Mrs_May_Sara
tab_id 8

1 Player label="1-10 Mrs May"
    Mrs. May? My name is Sarah Quill. I'm with the Kestel police. Derek gave me your number.
    -> 2
2 may_mother
    The police. After two years.
    ---
    Is it about Fiona?
    -> 3, 4
3 Player rep=+1
    Yes. I'm so sorry it took this long.
    -> 5
4 Player
    It's about a new case. I think it might be connected.
    -> 6
5 may_mother
    Nobody ever said sorry. Not once. Thank you.
    -> 7
6 may_mother
    Connected. That's the word the last detective used before he stopped calling.
    -> 7
7 may_mother
    What do you want to know?
    -> 8
8 Player
    Did Fiona have anything unusual with her? Anything small.
    -> 9
9 may_mother
    Her bag was never found. They gave me her coat.
    ---
    In the pocket there was a die. A little green one. I thought it was from her game night.
    -> 10
10 may_mother
    Her room is the way she left it. I can send you pictures.
    -> 11
11 may_mother
    PHOTO:photo_flower_lily
    -> 12
12 may_mother
    That's her lily. I keep it alive. It's the only thing in the house that grows.
    ---
    [link=fiona]Fiona[/link] was twenty. She wanted to be a marine biologist.
    -> 13
13 Player
    I'll call you. Whatever I find. I promise.
    -> 14
14 may_mother
    People promise.
    ---
    But you wrote first. That's something.
    -> 15
15 topic "general_chat" "1-11 Another mother"
