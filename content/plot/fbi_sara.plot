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
    -> 9
9 topic "Sara-Lora" "4-4 Lora"

# ---- Day 5. The choice that decides who goes through the door.
20 fbi_agent label="5-3 Call it in"
    Quill. My people say there's movement at the old ferry terminal. Is that yours?
    -> 21
21 critical
    -> 22, 23
22 Player
    It's him. Derek Ames. He has Jasmine Fisher and Jeremy Lark. Send everyone.
    -> 24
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
