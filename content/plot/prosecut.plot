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
    Detective Quill. Charges against Derek Ames were filed at nine this morning. Two counts of murder, two of kidnapping.
    -> 21
21 Prosecutor
    The charges against Nick Harper have been dropped. I called him myself.
    ---
    He asked if he could bury his dog properly now. I didn't know what to say to that.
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
    -> 27
27 topic "missis_fisher" "5-9 Home"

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
    -> 35
34 Player rep=-1
    Green is the reason Harper is in a cell.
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
