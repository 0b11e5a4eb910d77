# The county prosecutor, who wants a name by Monday.
tab Prosecut
tab_id 19

1 Prosecutor label="3-4 Charges"
    Detective Quill. Captain Clark says you have doubts about Harper.
    -> 2
2 Player
    I do. His alibi is checkable. The killer's wouldn't be.
    -> 3
3 Prosecutor
    I don't prosecute hunches. I prosecute evidence. Green has a man with priors, a bar, and no alibi.
    ---
    You have a feeling and a die.
    -> 4, 5
4 Player rep=+1
    Give me until Monday. If I'm wrong, I'll sign off on Harper myself.
    -> 6
5 Player rep=-1
    If you charge Harper, the real one keeps counting.
    -> 7
6 Prosecutor
    Monday, noon. Not a minute later.
    -> 30
7 Prosecutor
    Dramatic. Monday, noon. Bring me something I can put in front of a jury.
    -> 30
8 topic "Vudi_Vuve" "3-5 Harper's house"

# ---- Day 5.
20 Prosecutor label="5-8 Charges filed"
    Detective Quill. Charges against Derek Ames were filed at nine this morning.
    -> 106
106 check lost_jasmine
    -> 107, 120
120 check lost_bill
    -> 121, 108
121 Prosecutor
    Three counts of murder, two of kidnapping. The third count is Bill Vuve. I knew him when he still had a badge.
    -> 109
107 Prosecutor
    Three counts of murder, one of kidnapping. I wrote Jasmine Fisher's name on it myself.
    -> 109
108 Prosecutor
    Two counts of murder, two of kidnapping.
    -> 109
# Without the warrant or Jeremy's keys, the case rests on a cellar entered through a window.
109 check derek_walks
    -> 110, 21
110 Prosecutor
    His lawyer filed five minutes later. A motion to suppress the cellar.
    ---
    You went in through a window yesterday, Detective. The warrant for his garage was written on what you saw down there. If the cellar goes, the garage goes with it.
    -> 111, 112
111 Player
    He had her tied up in that terminal.
    -> 113
112 Player
    Then charge him with what we saw last night.
    -> 116
113 Prosecutor
    And Jeremy Lark was in that room too, drugged, with mud from Pier Nine on his boots. The man the Courier hunted all week. His lawyer will sit Lark right next to him.
    -> 117
116 Prosecutor
    What a detective on leave and a private eye saw in the dark, the day after a break-in. And the man found next to the girl was Jeremy Lark.
    -> 117
117 Prosecutor
    I'll fight it. If anyone has anything of his that didn't come through that window, I want it by Friday.
    -> 21
21 Prosecutor
    The charges against Nick Harper have been dropped. I called him myself.
    ---
    He asked if he could bury his dog properly now. And he told me who drove him to the woods on Saturday: Derek Ames, "to help". Derek took the truck back to town.
    -> 22, 23
22 Player rep=+1
    Tell him yes.
    -> 24
23 Player
    You were wrong about him.
    -> 25
24 Prosecutor
    I did. It was the easiest thing I've said all week.
    -> 26
25 Prosecutor
    I was. I'll be wrong in writing, in front of a judge. That's how we do it here.
    -> 26
26 Prosecutor
    Monday, noon. You made it with three hours to spare.
    -> 50, 59
59 Player
    Then I'm going to sleep until Wednesday.
    -> 90
# What the search of the back room found, and where the first die went.
90 Prosecutor
    Before you do. The search team finished Derek's back room at six this morning.
    -> 91
91 Player
    What did they find?
    -> 92
92 Prosecutor
    A jar of dice, a bench, a drill. And an evidence envelope from your precinct, three years old, still sealed.
    ---
    Inside: a white die from Regina Moss's apartment, and a page torn from a detective's notebook. Your father's handwriting.
    -> 93
93 Player
    Dad said they went missing the same week.
    -> 94
94 Prosecutor
    They walked out of the evidence room in a box of Regina's things. Her mother signed for the box. Derek carried it to the car for her.
    ---
    Nobody in that building lost it. He took it from them with a smile.
    -> 95
95 Player
    Green will want to hear that.
    -> 96
96 Prosecutor
    Green heard it at a quarter past six. He sat on the curb outside the Anchor for a long time.
    -> 97
97 Player
    And the page?
    -> 98
98 Prosecutor
    It goes into the trial. Your father reads it aloud, if he's willing.
    -> 99
99 Player
    He's willing. He's been waiting three years.
    -> 100
100 Prosecutor
    Then tell him to wear a tie.
    ---
    Now go to sleep. Wednesday is a fine day to wake up.
    -> 27
27 check lost_jasmine
    -> 118, 119
118 topic "missis_fisher" "5-13 Her window"
119 topic "missis_fisher" "5-9 Home"

# Off the record: the rules of her leave, and Harper's gap.
30 Prosecutor
    And Detective. Off the record.
    -> 31
31 Player
    Go on.
    -> 32
32 Prosecutor
    Your leave isn't a vacation. Officially, you're not on this case. Unofficially, half the department knows you are.
    ---
    Whatever you find has to come through Green, or a defense lawyer will throw it out with you attached.
    -> 33, 34
33 Player rep=+1
    Understood. Everything goes through Green.
    -> 42
34 Player rep=-1
    Green is the reason Harper is in a cell.
    -> 43
42 set by_the_book true
    -> 35
43 set by_the_book false
    -> 36
35 Prosecutor
    Good. I've watched good cases die on a technicality. I won't lose this one to pride.
    -> 37
36 Prosecutor
    Green is the reason I have a suspect at all. Until you give me a better one, Green is what I've got.
    -> 37
37 Prosecutor
    Tell me why Harper is wrong. The short version.
    -> 38
38 Player
    He called a vet on Mill Road forty times this month. His dog is dying. I think he spent that night in the vet's waiting room.
    -> 39
39 Prosecutor
    You think. Suzan Hale died between midnight and two.
    ---
    If the vet has him until one, that's not an alibi, that's a gap. Close it.
    -> 40
40 Player
    I'll close it.
    -> 41
41 Prosecutor
    Twenty-two years in this office, Detective. People who say "I'll close it" usually mean "I hope".
    ---
    Surprise me.
    -> 8

# What comes after the charges: Jasmine, Jeremy, and an offer.
50 Player
    What happens to Jasmine now?
    -> 114
114 check lost_jasmine
    -> 115, 51
115 Prosecutor
    Now her mother buries her. I'm sorry, Detective. I had a kitchen table in mind for her, not a courtroom.
    ---
    And I make sure the man who did it never pours another drink.
    -> 52
51 Prosecutor
    Now she sleeps. When she can, she tells it once, to one person, at her own kitchen table.
    ---
    No courtroom until she's ready. I can give her that much.
    -> 52
52 Player
    And Jeremy Lark?
    -> 53
53 Prosecutor
    Mr. Lark is a witness, a victim and, according to his file, a man who once threw a chair at a ferry inspector.
    ---
    I'm keeping the first two. The chair can stay in the file.
    -> 54, 55
54 Player rep=+1
    Thank you. He needs one thing in his life to go right.
    -> 56
55 Player
    He was drugged for years. Go easy on him.
    -> 57
56 Prosecutor
    Then let it be this. He'll get a letter from my office. A real one, with a stamp. People like letters.
    -> 60
57 Prosecutor
    I am going easy, Detective. This is what easy looks like from my side of the desk.
    -> 60
58 Prosecutor
    One more thing. When your leave is over, I'd like you on my cases. Only the ones nobody else believes.
    ---
    Think about it. Or don't, and come to my office anyway.
    -> 27
60 Player
    And Harper? Did the gap close?
    -> 61
61 Prosecutor
    The vet on Mill Road called me herself. Harper sat in her waiting room until half past two with his dog on his lap.
    ---
    Your gap is closed. Derek drove his truck away from the woods, and Bill saw it go. That's two of you I believe now.
    -> 123
123 check lost_bill
    -> 122, 62
122 Player
    Bill would have liked hearing that. He didn't hear it often.
    -> 63
62 Player
    Bill will be glad. He doesn't hear that often.
    -> 63
63 Prosecutor
    Green found the rest in Derek's garage. A workbench, a drill, bone blanks in a shoebox, a pot of black wax.
    ---
    Every die in this case came off that bench. The lab will say so in a week. I don't need a week.
    -> 64
64 repcheck Prosecutor > 0
    -> 58, 65
65 Prosecutor
    That's all, Detective. Next time bring me the evidence before the drama. It saves us both a Monday.
    -> 27
