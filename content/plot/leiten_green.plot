# Lieutenant Green, who has the Pier Nine case and does not want Sarah near it.
tab "LEITEN Green"
tab_id 18

1 "Lieutenant Green" label="1-6 Stay off"
    Quill. I hear you were at my crime scene. On leave.
    -> 2, 3
2 Player rep=-1
    Your crime scene had a PI on it before you. You're welcome.
    -> 4
3 Player rep=+1
    I was there. I didn't touch anything.
    -> 5
4 "Lieutenant Green"
    Funny. I'm writing that down for your review board.
    -> 6
5 "Lieutenant Green"
    Vuve did. He moved her hand to take a picture. I'll prove it.
    -> 6
6 "Lieutenant Green"
    Somebody broke into your sister's place. I'm sorry. That's a uniform matter, and I have a uniform on it.
    ---
    Stay off the Hale case.
    -> 7
7 Player
    The die on Lora's pillow makes it my case.
    -> 8
8 "Lieutenant Green"
    It makes it a prank. Half of Kestel read about the die in the Courier this morning.
    -> 9
9 topic "Vudi_Vuve" "1-7 Two"

50 "Lieutenant Green" label="4-6 Green folds"
    I read your father's notebook. Vuve sent it to my personal email, the idiot.
    -> 51
51 "Lieutenant Green"
    Regina Moss. I wrote "runaway". I was wrong.
    ---
    I don't say that a lot.
    -> 52, 53
52 Player rep=+1
    Then help me now.
    -> 54
53 Player rep=-1
    Three years late, Green.
    -> 55
54 "Lieutenant Green"
    Harper is released. I'll keep the press on him for a day so your guy feels safe.
    -> 56
55 "Lieutenant Green"
    I know. I'll keep the press on Harper for a day anyway. Let your guy feel safe.
    -> 56
56 topic "general_chat" "4-7 Closed tonight"

99 "Lieutenant Green" label="1-21 Coffee" stop
    The machine on the third floor is broken again. Everyone blames me.
    ---
    It was Vuve. Two years ago. It never recovered.

# ---- Day 2. Green has a suspect of his own.
70 "Lieutenant Green" label="2-12 Boot print"
    Quill. Courtesy call, since you'll hear it anyway.
    ---
    We have a boot print at Pier Nine. Size eleven, work boot. Lark's landlady says he wears exactly that.
    -> 71, 72
71 Player rep=+1
    A boot print isn't a killer, Green.
    -> 73
72 Player rep=-1
    Who sent you the photo of the print?
    -> 74
73 "Lieutenant Green"
    It's a start. Lark doesn't come home, Lark doesn't answer his phone, Lark's boot is at my scene.
    -> 75
74 "Lieutenant Green"
    Anonymous tip. Emailed to the precinct. People help, Quill. Sometimes people help.
    -> 75
75 Player
    Someone is handing you that man, Green. Ask yourself why it's so easy.
    -> 76
76 "Lieutenant Green"
    Because sometimes it is easy. You wouldn't know. You never once took the easy one.
    ---
    Eat your dinner. I hear it's lasagna.
    -> 77
77 topic "Sara_Richard" "2-13 After dinner"
