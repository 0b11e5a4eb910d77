# An online counselor the department pays for. Sarah knows him only by an id.
tab Treater_Sara
tab_id 21

1 Treater label="1-14 Session"
    Good evening, Sarah. It's our usual time. Do you want to talk today?
    -> 2, 3
2 Player
    Yes. Actually, yes.
    -> 4
3 Player
    I'm working. I don't have time.
    -> 5
4 Treater
    That's the first yes in six sessions. Tell me what's different.
    -> 6
5 Treater
    You're on leave, so work means something happened. Tell me what happened.
    -> 6
6 Player
    A dead girl. My sister's house. A man who counts.
    And my old partner looks at me like it's ten years ago, and I'm having dinner with my husband on Friday.
    -> 7
7 Treater
    You mentioned the partner before the husband.
    -> 8
8 Player
    Don't read into that.
    -> 9
9 Treater
    Reading into things is the job.
    ---
    Sarah, since the shooting you've been looking for something to run toward. Make sure this is not that.
    -> 10
10 Player
    It's not. Someone has to look.
    -> 40
11 Treater
    Then look. And sleep. Same time next week.
    -> 12
12 topic "Vudi_Vuve" "1-15 Fisher"

# ---- Day 4, one in the morning.
20 Treater label="4-13 One in the morning"
    You're online at one in the morning, Sarah. This isn't our time.
    -> 21
21 Player
    I know. I can't sleep. Tonight it ends, one way or another.
    -> 22
22 Treater
    "One way or another." Tell me about the other way.
    -> 50
50 check kissed
    -> 51, 52
51 pass
    -> 23, 33
52 pass
    -> 53, 33
53 Player
    Something happened with my old partner. At the marina. He started to say something, and I stopped him.
    -> 34
23 Player
    Something happened with my old partner. At the marina. We kissed.
    -> 34
24 repcheck Bill > 1
    -> 25, 26
25 Treater
    And you didn't tell me it was a mistake. People who think it was a mistake lead with that.
    -> 27
26 Treater
    And you've already decided it was a mistake. You told me before you told me what it was.
    -> 27
27 Treater
    You don't have to decide about your husband tonight. Or about your partner.
    ---
    Tonight you only have to decide whether you're running toward something or away from it.
    -> 28, 29
28 Player
    Toward. A girl is alive somewhere. I'm running toward her.
    -> 30
29 Player
    I don't know anymore.
    -> 31
30 Treater
    Then go. And come back to tell me. That's the only homework.
    -> 32
31 Treater
    That's an honest answer. Take it with you. It's lighter than a wrong one.
    -> 32
33 Player
    There is no other way. I'm fine. I just can't sleep.
    -> 35
34 set kiss_named true
    -> 54
54 check kissed
    -> 24, 55
55 Treater
    And you stopped him. That took something.
    ---
    Now ask yourself what you were afraid he'd say. And why it frightened you more than the man with the dice.
    -> 27
35 set kiss_named false
    -> 36
36 Treater
    Fine, at one in the morning, in a chat with a counselor. I'll write that down.
    ---
    Something else happened this week. You don't have to name it. But it's sitting in the chair with you.
    -> 27
32 topic "missis_Jenkins" "4-14 Van"

# The sister's house, and the car outside it.
40 Treater
    Tell me about your sister's house. You said it like an item on a list, not like a place.
    -> 41
41 Player
    Someone tore Lora's house apart and took nothing. He left a die on her pillow. Two dots.
    -> 42
42 Treater
    How did she take it?
    -> 43
43 Player
    Scared, then angry. By lunch she was asking whether she should change the locks or the town.
    -> 44
44 Treater
    And you?
    -> 45
45 Player
    I checked every window in her house twice. Then I sat in the car outside for an hour, watching an empty street.
    -> 46
46 Treater
    That's what I want to talk about next week. Not the die. The car.
    -> 11
