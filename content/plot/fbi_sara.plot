# A federal agent who wants the Dice case. She signs her messages "Morrow".
tab FBI_sara
tab_id 20

1 fbi_agent label="4-3 Federal"
    Detective Quill. Special Agent Morrow, FBI. We should talk.
    -> 2
2 Player
    How did you get this number?
    -> 3
3 fbi_agent
    I'm with the FBI, Detective.
    ---
    Five women over three years, one bar, dice at the scenes. That's a pattern, and patterns are my department.
    -> 4, 5
4 Player
    It's a local case.
    -> 6
5 Player
    Then why didn't your department notice three years ago?
    -> 7
6 fbi_agent
    It was local three years ago. Now it's on the front page of the Courier.
    -> 8
7 fbi_agent
    Because nobody called us. Someone wrote "runaway" and closed a file.
    -> 8
8 fbi_agent
    You're on leave. If this goes bad, it lands on you alone. If you bring me in, it lands on a building.
    ---
    Think about it. My number doesn't change.
    -> 30, 42
42 Player
    I'll think about it.
    -> 70
# She keeps Morrow out, and Morrow sends what her office pulled anyway.
70 fbi_agent
    Think fast. While you do, here's what my office pulled this morning. No strings.
    -> 71
71 fbi_agent
    Three complaints to Kestel police in twelve years. All from waitresses. All about a boss who kept a spare key to their apartments, "in case they got locked out".
    -> 72
72 Player
    Whose bar?
    -> 73
73 fbi_agent
    All three withdrew within a week. The officer who took the last one wrote "resolved, friendly chat".
    ---
    The bar is the Anchor. The officer was a sergeant named Green.
    -> 74
74 Player
    Green took those complaints?
    -> 75
75 fbi_agent
    Green took them, and Green closed them. That doesn't make him your man. It makes him a man who didn't want trouble at his card table.
    -> 76
76 Player
    Why give me this if I won't bring you in?
    -> 77
77 fbi_agent
    Because you'll do something with it, and I'd rather you did it with the facts.
    ---
    And because those three women are still alive. I'd like to keep the count there.
    -> 78
78 Player
    Send me their names.
    -> 79
79 fbi_agent
    They're in your inbox. Call them before he does.
    -> 80
80 Player
    Thank you, Agent Morrow.
    -> 81
81 fbi_agent
    Morrow. Just Morrow. The agent part scares people.
    -> 9
9 topic "Sara-Lora" "4-4 Lora"

# ---- Day 5. The choice that decides who goes through the door.
20 fbi_agent label="5-3 Call it in"
    Quill. Harbor patrol called in a drone over the old ferry terminal, and a van with one tail light. Is that yours?
    -> 60
21 critical
    -> 22, 23
# Tonight the call is always hers; Morrow has watched how she worked all week: by the Prosecutor's
# rules on day 3, with or without the warrant for the cellar on day 4.
60 check by_the_book
    -> 61, 62
61 check police_called
    -> 63, 65
62 check police_called
    -> 65, 64
63 fbi_agent
    You've done this one by the book all week, Quill. Warrants, statements, the lieutenant in the loop. Don't stop now.
    -> 21
64 fbi_agent
    You've kept the badges out of this all week. No warrant, no lieutenant. I'd like to know why before somebody dies.
    -> 21
65 fbi_agent
    Your call, Quill.
    -> 21
22 Player
    It's him. Derek Ames. He has Jasmine Fisher and Jeremy Lark. Send everyone.
    -> 83
# Eight agents come on her word only if she gave Morrow the case on day 4.
83 check morrow_told
    -> 24, 84
84 fbi_agent
    Everyone, on a drone picture and your word? Yesterday you told me you'd think about it. I'm still thinking.
    ---
    I can wake harbor patrol and Lieutenant Green. That's what I've got tonight.
    -> 85
85 Player
    Then wake them. Tell Green the east door.
    -> 88
# Green is on his way because Morrow woke him, not Bill: the terminal says so.
88 set green_woken true
    -> 86
86 set Tell_FBI false
    -> 87
87 fbi_agent
    Green says twenty minutes. Don't wait for him if she can't.
    -> 28
23 Player
    No. Stay away from the terminal, Morrow. You'll spook him.
    -> 25
24 set Tell_FBI true
    -> 26
25 set Tell_FBI false
    -> 27
26 fbi_agent
    Eight minutes. Don't go in before us. That's not a request.
    -> 28
27 fbi_agent
    If anyone dies tonight, Quill, it's on you.
    -> 28
28 topic "Vudi_Vuve" "5-4 The terminal"

# Morrow stays on: what the dice say about the man.
30 Player
    What would you do that I can't?
    -> 82
82 set morrow_told true
    -> 31
31 fbi_agent
    Phones. Bank records. A lab that answers in a day, not in a month.
    ---
    And a profiler who has read every file we have on men who leave things behind.
    -> 32
32 fbi_agent
    Tell me about the dice. The papers only say "a die".
    -> 33, 34
33 Player
    Bone, cut by hand, black wax in the pips. Suzan Hale had one in her hand, showing one. Fiona May had a green one in her coat.
    -> 35
34 Player
    Read the papers, Agent Morrow.
    -> 36
35 fbi_agent
    Handmade. Then he's a craftsman, or he wants to be seen as one.
    ---
    Men like that keep a workshop. A bench, tools, a room nobody else goes into.
    -> 37
36 fbi_agent
    I did. The papers also say you shot a man six times.
    ---
    I don't believe everything in the papers, Detective. I'd like the same courtesy.
    -> 37
37 fbi_agent
    One more thing, for free. He's counting. One, then one, then two. He isn't counting women.
    -> 38
38 Player
    Then what is he counting?
    -> 39
39 fbi_agent
    Debts. Someone owes him, in his head, and he's collecting a little at a time.
    ---
    Find out who he thinks wronged him, and you'll find him.
    -> 43
43 Player
    A man at the Anchor. His wife took their baby and left him the winter the first girl vanished.
    -> 44
44 fbi_agent
    Then start there. Men who count debts start with the first person who walked out on them.
    -> 40
40 Player
    And if I never call you?
    -> 41
41 fbi_agent
    Then I read about it on Monday like everybody else. I hope it's a good article.
    -> 9
