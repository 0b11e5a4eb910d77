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
3 Player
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
    -> 30, 18
18 Player
    I'll call you. Whatever I find. I promise.
    -> 16
16 may_mother
    Detective. One more thing. I told the last one, and he wrote it on the back of a receipt. There was someone older. She said he made her things.
    ---
    A little wooden box for her earrings. A bookmark cut from bone, shaped like a fish. I still have the box. I can't open it.
    -> 17
17 Player
    Don't open it. Don't touch it. I'll send someone for it, carefully.
    -> 19
# The morning at the canal, and the man who found her.
19 may_mother
    They found her in the canal by the lock. A man walking his dog, at six in the morning.
    -> 20
20 Player
    Do you remember his name?
    -> 21
21 may_mother
    Harper. Nick Harper. He works on the ferries. He came to the funeral and stood at the back with the dog on a rope.
    ---
    He cried more than her father did.
    -> 22
22 Player
    Did the police talk to him?
    -> 23
23 may_mother
    For an afternoon. Then they said he was a man with a dog.
    ---
    Then they said she slipped.
    -> 24
24 Player
    Mrs. May, did he know Fiona before?
    -> 25
25 may_mother
    Everybody knew Fiona. She bought sausages for his dog at the Anchor on Thursdays. She said it was the only one there who never wanted anything from her.
    ---
    I thought that was sweet. I don't know what I think now.
    -> 26
26 Player
    I'll find out what he saw. I promise.
    -> 14
13 Player
    I'll call you. Whatever I find. I promise.
    -> 14
14 may_mother
    People promise.
    ---
    But you called. After two years, somebody called. That's something.
    -> 15
15 topic "general_chat" "1-11 Another mother"

# Fiona's Thursdays, and the older man who made her things.
30 Player
    Mrs. May, where did Fiona play on game nights?
    -> 31
31 may_mother
    At the Anchor, on Thursdays. Derek ran the table. Board games, cards, dice.
    ---
    She wasn't even good. She liked the people. She said it was the only place in Kestel where nobody asked about her plans.
    -> 32
32 Player
    Was she seeing anyone?
    -> 33
33 may_mother
    A boy from the university, for a month. He cried at the funeral and moved to Portland.
    ---
    And there was someone older. She never said his name. She said he made her things.
    -> 34, 35
34 Player
    What kind of things?
    -> 36
35 Player
    Did you tell the police that?
    -> 37
36 may_mother
    A little wooden box for her earrings. A bookmark cut from bone, shaped like a fish.
    ---
    I still have the box. I can't open it.
    -> 38
37 may_mother
    I told the detective. He wrote it on the back of a receipt. I watched him do it.
    ---
    He made her a little wooden box for her earrings, too. I still have it. I can't open it.
    -> 38
38 Player
    Don't open it. Don't touch it. I'll send someone to pick it up, carefully.
    -> 39
39 may_mother
    Is it evidence? After two years it's finally evidence?
    -> 40
40 Player
    It might be the thing that matters. I'm sorry. I know how that sounds.
    -> 41
41 may_mother
    It sounds like someone is finally looking.
    -> 42
42 may_mother
    Wait. The bone bookmark. She used it in a book about whales. The book is still on her pillow, open at the page.
    -> 43
43 Player
    Leave it there. I'll come for it myself.
    -> 13
