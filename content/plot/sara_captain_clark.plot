# Sarah and Captain Clark, her commanding officer.
tab "Sara-Captain Clark"
tab_id 3

# ---- Day 0. The body at the pier.
67 "Captain Clark" label="0-3 Pier Nine"
    Quill. I know you're on leave.
    ---
    We have a body at Pier Nine. A young woman. Green is on it.
    ---
    I need your eyes on this. Unofficially.
    -> 68, 69
68 Player rep=+1
    I'm on my way.
    -> 70
69 Player rep=-1
    I'm on leave, Captain. Your words.
    -> 74
70 "Captain Clark"
    Good. Don't flash your badge. You don't have one this week.
    -> 75
74 "Captain Clark"
    My words. I know. I'm eating them.
    ---
    This one is strange, Sarah. Green won't see it. You will.
    -> 71, 72
71 Player rep=+1
    Fine. Give me twenty minutes.
    -> 75
72 Player
    Why me?
    -> 73
73 "Captain Clark"
    Because three years ago you found the Parker girl when nobody else would look.
    ---
    Go. Twenty minutes.
    -> 75
75 "Captain Clark"
    Bill is already there. Don't ask me how he knew before I did.
    -> 76
76 Player
    Bill. Great.
    -> 77
77 "Captain Clark"
    He's sober. I checked. Go.
    -> 78
78 topic "Vudi_Vuve" "0-4 The body"

# ---- Day 3. Before the woods.
20 "Captain Clark" label="3-2 Pressure"
    The Prosecutor wants a name by Monday. Green wants Harper.
    ---
    What do you want, Quill?
    -> 21, 22
21 Player rep=+1
    The truth. Harper is too easy.
    -> 23
22 Player rep=-1
    I want Green to stop touching my evidence.
    -> 23
23 repcheck "Captain Clark" > 0
    -> 24, 25
24 "Captain Clark"
    Then get it. I'll hold the Prosecutor off for two days. Two.
    -> 26
25 "Captain Clark"
    Your evidence. You're on leave. I can give you one day, and I'm not happy about it.
    -> 26
26 topic "Jeremy - cons" "3-3 The wrong man"

# ---- Day 5. After the terminal.
40 "Captain Clark" label="5-7 Badge"
    Quill. It's six in the morning and I have read your statement three times.
    -> 41
41 "Captain Clark"
    Derek Ames is in holding. He asked for a lawyer and a glass of water. In that order.
    ---
    Green is in his garage now. There's a workbench back there, Quill. Bone, a drill, black wax.
    -> 42, 43
42 Player rep=+1
    Give him the water.
    -> 44
43 Player
    Did he say anything about Hanna Allen?
    -> 45
44 "Captain Clark"
    Already did. Your mother's influence, clearly.
    -> 46
45 "Captain Clark"
    He asked whether we'd found Hanna Allen's key ring. We found it yesterday, at the ranger house. He wanted to know if the blue die was still on it.
    -> 46
46 repcheck "Captain Clark" > 1
    -> 47, 52
47 "Captain Clark"
    The review board meets Wednesday. I'm going to sit right in front of them and tell them to give you your badge back.
    ---
    And then I'm going to ask you to never do any of this again. You'll ignore me.
    -> 49
48 "Captain Clark"
    The review board meets Wednesday. You went in without a badge, without backup, on leave.
    ---
    I'll tell them you were right. That's all I can promise.
    -> 49
52 check Tell_FBI
    -> 53, 48
53 "Captain Clark"
    The review board meets Wednesday. You brought the FBI into my city on a phone call, on leave, without asking me.
    ---
    It was the right call. I'll tell them that. Through my teeth, but I'll tell them.
    -> 49
49 Player
    Thank you, Captain.
    -> 60
50 "Captain Clark"
    Go home. Sleep for two days. That's an order you can actually follow.
    -> 51
51 topic "Prosecut" "5-8 Charges filed"

# Green's coffee, and five names for the Courier.
60 "Captain Clark"
    Don't thank me yet. Green wants to talk to you. He asked me how you take your coffee.
    ---
    In twelve years I have never seen Green bring anyone coffee.
    -> 61
61 Player
    Black. Tell him I'll drink it.
    -> 79
79 check lost_jasmine
    -> 80, 85
85 check lost_bill
    -> 86, 62
86 "Captain Clark"
    And the Courier called. Zavadski wants a quote about Bill Vuve. Last year he called him the drunk who lost his badge.
    -> 87, 88
87 Player
    Tell him Bill died sober, going through a door first.
    -> 89
88 Player
    Tell him nothing. Bill hated that paper.
    -> 90
89 "Captain Clark"
    In those words. And the four names with it, spelled right. Bill would have checked.
    -> 50
90 "Captain Clark"
    Then he gets nothing. Bill's name goes on the wall downstairs. I'm putting it up myself.
    -> 50
80 "Captain Clark"
    And the Courier called. Zavadski wants a quote, and he wants the girl's name.
    -> 81, 82
81 Player
    Give him all five names. Spelled right. Hers too.
    -> 83
82 Player
    Her mother talks first. Not us.
    -> 84
83 "Captain Clark"
    Regina Moss, Fiona May, Hanna Allen, Suzan Hale, Jasmine Fisher. I'll spell them for him myself.
    -> 50
84 "Captain Clark"
    Then he waits for her mother. Front page, or he gets nothing from this building for a year.
    -> 50
62 "Captain Clark"
    And the Courier called. Zavadski wants a quote. I've said "no comment" four different ways.
    -> 63, 64
63 Player
    Give him their names. The four we lost. Spelled right.
    -> 65
64 Player
    Tell him the detective is asleep.
    -> 66
65 "Captain Clark"
    Regina Moss, Fiona May, Hanna Allen, Suzan Hale. I'll spell them for him myself.
    ---
    Jasmine Fisher's name stays out of his paper until she says otherwise. Front page, or he gets nothing from this building for a year.
    -> 50
66 "Captain Clark"
    I'll tell him that. I'll give him the four names, too. Somebody should print them right for once. Jasmine's stays with us.
    -> 50
