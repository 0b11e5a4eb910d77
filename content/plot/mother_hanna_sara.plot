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
6 Player rep=+1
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
    -> 11
11 Player
    Thank you, Mrs. Allen. I'll be in touch.
    -> 12
12 topic "Jeremy - cons" "1-13 Hiding"
