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
    -> 8
7 Prosecutor
    Dramatic. Monday, noon. Bring me something I can put in front of a jury.
    -> 8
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
