# Mrs. Allen, mother of Hanna Allen, missing for a year.
tab Mother_Hanna_Sara
tab_id 9

1 Player label="1-12 Mrs Allen"
    Mrs. Allen, this is Detective Sarah Quill. I'd like to ask about Hanna.
    -> 2
2 hanna_mother
    Have you found her?
    -> 3
3 Player
    No. I'm sorry. I'm looking at some old cases again.
    -> 4
4 hanna_mother
    Old. She's an old case now.
    ---
    She was engaged. Did they tell you that? To a boy from the ferries. Jeremy.
    -> 5, 6
5 Player
    Jeremy Lark?
    -> 7
6 Player
    Tell me about him.
    -> 7
7 hanna_mother
    Jeremy. Sweet boy. Drank too much after she was gone. The police looked at him for a week and then stopped.
    ---
    He still pays for her phone. Can you imagine? Every month. So it doesn't get cut off.
    -> 8
8 hanna_mother
    Sometimes I call it just to hear her voicemail.
    -> 9
9 Player
    Did Hanna ever go to the Anchor?
    -> 10
10 hanna_mother
    Everybody goes to the Anchor. Derek gave her a job when she was seventeen.
    -> 30, 13
13 Player
    Thank you, Mrs. Allen. I'll be in touch.
    -> 14
14 hanna_mother
    Detective. One more thing, because nobody ever asked. Hanna had a little blue die on her key ring.
    ---
    Somebody made it for her. She wouldn't say who. I thought it was Jeremy.
    -> 15
15 Player
    Thank you. It might matter more than you think.
    -> 16
16 hanna_mother
    There's something else. Her diary. The police never asked for it. I read one page a night, so it lasts.
    -> 17
17 Player
    Would you read me the last one?
    -> 18
18 hanna_mother
    "Thursday. He says I'm the only one at the Anchor who listens. He made me a die, blue, like the harbor at six in the morning."
    ---
    "Jeremy can't know. He'd think it means something. It doesn't. I think it doesn't."
    -> 19
19 Player
    Did she say who he was?
    -> 20
20 hanna_mother
    Never a name. Just "he". I used to think it was Jeremy, and she was teasing him in her own diary.
    ---
    Then I thought it was some old man being kind. Now you're asking about dice.
    -> 21
21 Player
    Mrs. Allen, may I send someone for the diary? Nobody will keep it. You'll have it back.
    -> 22
22 hanna_mother
    Come yourself. Read the rest with me. I can't read the last pages alone.
    -> 23
23 Player
    I'll come. I promise.
    -> 24
24 hanna_mother
    Don't promise. The last one promised.
    ---
    Just come.
    -> 12
11 Player
    Thank you, Mrs. Allen. I'll be in touch.
    -> 12
12 topic "Jeremy - cons" "1-13 Hiding"

# Mrs. Allen remembers the bar, the last night and a die on a key ring.
30 Player
    What was she like at work?
    -> 31
31 hanna_mother
    Happy. Too happy, I used to think. She came home at three with her tips in a jam jar and counted them on the kitchen table.
    ---
    Derek walked her to the bus every night. He said a girl shouldn't stand on Water Street alone.
    -> 32, 33
32 Player
    He sounds kind.
    -> 34
33 Player
    Every night?
    -> 35
34 hanna_mother
    He was. He paid for the flyers when she went missing. He hung her picture over the bar.
    ---
    It's still there. I can't go in and look at it.
    -> 36
35 hanna_mother
    Every night she worked. Until that spring, when she asked to stop working Thursdays. She never told me why.
    ---
    He hung her picture over the bar afterwards. It's still there.
    -> 36
36 hanna_mother
    The last night she texted me from the bus stop. "Home soon, save me some soup."
    ---
    I kept the soup on the stove until morning. That's a stupid thing to tell a detective.
    -> 37
37 Player
    It isn't. Did Hanna have a die with her, Mrs. Allen? A small one?
    -> 38
38 hanna_mother
    A blue one, on her key ring. Somebody made it for her. She wouldn't say who. I thought it was Jeremy.
    ---
    Why would that matter?
    -> 39
39 Player
    It might not. I'm collecting small things.
    -> 40
40 hanna_mother
    Collect her, then. Please. Not a file. Her.
    -> 41
41 Player
    I will, Mrs. Allen.
    -> 42
42 hanna_mother
    Don't promise. The last one promised.
    ---
    Just call me. Even if it's nothing. Especially if it's nothing.
    -> 11
