# Sarah Quill and Richard, her husband. They have lived apart for three months.
tab Sara_Richard
tab_id 1

# ---- Day 0. The first chat of a new game: the player sees part 1 at once.
43 Richard label="0-1 Cannot sleep"
    You up?
    ---
    I drove past your building. Your light was on.
    -> 44, 45
44 Player rep=+1
    It's two in the morning, Rich.
    -> 46
45 Player rep=-1
    Are you checking on me now?
    -> 52
46 Richard
    I know. I'm sorry.
    ---
    I was at Dan's. I took the long way home. The very long way.
    -> 47, 48
52 Richard
    No. God, no.
    ---
    I was at Dan's. I took the long way home. I just wanted to see the light on.
    -> 47, 48
47 Player
    You've been drinking.
    -> 53
48 Player rep=+1
    I can't sleep either.
    -> 54
53 Richard
    Two beers. I'm walking, don't worry.
    ---
    You sound like you used to sound at work.
    -> 55
54 Richard
    I figured. You never could, after a bad week.
    ---
    Three months is a bad week, right?
    -> 55
55 Richard
    Can I ask you something without you hanging up on me?
    -> 50, 51
50 Player
    You can ask.
    -> 56
51 Player rep=-1
    Depends on the question.
    -> 56
56 Richard
    Dinner. Friday. Lucio's, the table by the window.
    ---
    No lawyers, no papers. Just the two of us eating bad lasagna.
    -> 57
57 Player
    I'll think about it.
    -> 58
58 Richard
    That's more than I got last month.
    -> 60
60 Richard
    Tap my name up there. I still haven't changed the picture.
    ---
    You laughed so hard at that dog you spilled the whole thermos.
    -> 61
61 Player
    Good night, Rich.
    -> 62
62 Richard
    Night, Sarah.
    ---
    Your mom's still up too, by the way. She texted me an hour ago.
    -> 63
63 topic "Mother-Sara" "0-2 Mom at night"

# ---- Day 2. Dinner at Lucio's.
88 Richard label="2-5 Dinner"
    I'm at the table by the window.
    ---
    I ordered the bad lasagna for both of us. Where are you?
    -> 89, 90
89 Player rep=+1
    Five minutes. Parking.
    -> 185
90 Player rep=-1
    Rich, I can't. There's a case.
    -> 92
91 Richard
    Take ten. The wine needs to breathe. So do I.
    -> 93
92 Richard
    You're on leave.
    ---
    There's always a case. There was a case at our wedding.
    -> 94, 95
94 Player
    A woman is dead. Another one is missing.
    -> 186
95 Player
    I'll come. Give me a few minutes.
    -> 185
185 set richard_dinner true
    -> 91
186 set richard_dinner false
    -> 96
96 Richard
    I know. I saw the news. Pier Nine.
    ---
    Just... eat something. Promise me that.
    -> 97
97 Player
    I promise.
    -> 98
93 Richard
    You look tired. Beautiful, but tired.
    ---
    Sorry. I'm texting you from across the table like an idiot.
    -> 98
98 repcheck Richard > 0
    -> 99, 100
99 Richard
    Whatever happens with us, I'm here. Call me, any hour.
    -> 101
100 Richard
    I'll get the check. Go catch your guy.
    -> 101
101 topic "Jeremy - cons" "2-6 Hanna's number"

# ---- Day 2, late. After the dinner.
142 Richard label="2-13 After dinner"
    Home safe?
    -> 755
755 check richard_dinner
    -> 756, 757
756 Richard
    You left half your lasagna. Lucio was offended.
    -> 143
757 Richard
    Lucio saved you a lasagna anyway. It's in my fridge, judging me.
    -> 143
143 Player
    Tell Lucio I'm sorry.
    -> 144
144 Richard
    I told him you'd be back.
    ---
    Will you?
    -> 145, 146
145 Player rep=+1
    Maybe. When this is over.
    -> 147
146 Player rep=-1
    Don't, Rich. Not tonight.
    -> 147
147 Richard
    Okay. Okay.
    ---
    Sleep, Sarah. Lock the door. I mean it.
    -> 149
149 wait 6h
    -> 148
148 topic "Vudi_Vuve" "3-1 Harper"

# ---- Day 5. The morning after the ferry.
700 Richard label="5-12 Morning after"
    I saw it on the news. The ferry. Sirens all night.
    ---
    Are you hurt? Please just say you're not hurt.
    -> 701, 780
780 Player
    Not hurt. Just cold. Everybody came out, Rich. Everybody.
    -> 753
701 Player
    I'm okay. Bruised. Tired.
    -> 753
# The morning after the girl died at the terminal.
790 Richard label="5-14 The news"
    I saw it on the news. The ferry. They said a girl didn't make it.
    ---
    Are you hurt? Please just say you're not hurt.
    -> 701, 791
791 Player
    Not hurt. I was still counting when she stopped, Rich.
    -> 793
793 repcheck Richard > 0
    -> 794, 795
794 Richard
    I'm so sorry, Sarah.
    ---
    I'm outside your building. I brought coffee. I'm not coming up unless you want me to.
    -> 730
795 Richard
    I'm so sorry, Sarah.
    ---
    I'm outside your building. I know I'm not the one you'd call this week. I brought coffee anyway. I'll go if you say so.
    -> 730
# The morning after Bill died on the dock.
796 Richard label="5-16 The dock"
    I saw it on the news. The ferry. They said a private investigator died on the dock.
    ---
    Are you hurt? Please just say you're not hurt.
    -> 801, 797
801 Player
    Not hurt. I can't talk about the dock yet, Rich.
    -> 793
797 Player
    Not hurt. It was Bill, Rich. He went through the door first so I wouldn't have to.
    -> 793
# How he waits at her door follows from what she gave him this week.
753 repcheck Richard > 0
    -> 702, 754
754 Richard
    Thank God.
    ---
    I'm outside your building. I know I'm not the one you'd call this week. I brought coffee anyway. I'll go if you say so.
    -> 730
702 Richard
    Thank God.
    ---
    I'm outside your building. I brought coffee. I'm not coming up unless you want me to.
    -> 730
# The critical choice follows straight on the line that leads to it, so the chat shows it as one.
758 check kissed
    -> 703, 781
703 Player
    Rich, there's something I need to tell you first.
    -> 704
781 Player
    Rich, there's something I need to tell you first.
    -> 759
759 critical
    -> 760, 706
760 Player
    Bill almost told me he loves me. The night before last, in my car. I stopped him before he said it.
    -> 707
704 critical
    -> 705, 706
705 Player
    Bill and I kissed. The night before last, in my car. I kissed him.
    -> 707
706 Player
    It's nothing. I'm just tired.
    -> 708
# What she tells him follows from what she said on the nights before: to Bill in the car, to the
# counselor at one in the morning. When the two agree she does as she said; otherwise she chooses now.
730 check kiss_owned
    -> 731, 732
731 check kiss_named
    -> 740, 758
732 check kiss_named
    -> 758, 742
740 Player
    Rich, there's something I need to tell you first.
    -> 761
761 check kissed
    -> 705, 760
742 Player
    I'm okay, Rich. I'm just tired.
    -> 708
707 set tell_about_kiss true
    -> 709
708 set tell_about_kiss false
    -> 777
709 Richard
    Oh.
    -> 722
722 Richard
    EMPTY:4
    -> 710
710 Richard
    Thank you for telling me. I mean that. It still hurts.
    ---
    We weren't together. I know. I'm trying to know it.
    -> 773
711 Richard
    So what now, Sarah?
    -> 750
773 Player
    I'm sorry, Rich.
    -> 798
798 check lost_bill
    -> 799, 774
799 Richard
    Don't be sorry yet. Be tired. On Sunday I'm driving you to your mother's. You shouldn't sit at that table alone this week.
    -> 711
774 Richard
    Don't be sorry yet. Be tired. We'll do sorry on Sunday, at your mother's, with Bill included.
    ---
    God. Bill included.
    -> 775
775 Player
    You can still not come.
    -> 776
776 Richard
    I'm coming. Someone has to watch him eat your mother's fish.
    -> 711
777 Richard
    You're a terrible liar when you're tired, you know. I'm not going to ask.
    -> 778
778 Player
    Rich...
    -> 779
779 Richard
    I said I'm not going to ask. I'm going to stand here holding two coffees like a man in an advert.
    -> 712
712 Richard
    Okay.
    ---
    So what now, Sarah? Do I come up?
    -> 750
# Whether she lets him up follows from the dinner she came to or skipped and the promise she made or
# would not make at midnight; when those disagree, the choice is hers this morning.
750 check richard_dinner
    -> 751, 752
751 check richard_promise
    -> 714, 782
752 check richard_promise
    -> 782, 715
782 Richard
    Sarah?
    -> 713
713 critical
    -> 714, 715
714 Player
    Come up. Bring the coffee.
    -> 716
715 Player
    Go home, Rich. I need to be alone for a while.
    -> 717
716 set sara_want_richard true
    -> 718
717 set sara_want_richard false
    -> 719
718 Richard
    I'm on the stairs already.
    ---
    I never changed the picture, you know. I'm not going to.
    -> 762
762 Player
    The door's open.
    -> 763
763 Richard
    EMPTY:6
    -> 764
764 Richard
    You fell asleep before the coffee got cold. On the couch, in your coat, with your shoes on.
    -> 765
765 Richard
    I took your shoes off. I put the blanket on you, the ugly one your mother knitted.
    ---
    I'm texting you from your own kitchen like an idiot again.
    -> 766
766 Richard
    I'm not leaving. I'll make eggs when you wake up, the way you pretend not to like them.
    -> 767
767 Richard
    Sleep, Sarah. I've got the door.
    -> 720
719 Richard
    I understand.
    ---
    I'll leave the coffee at the door. The cup with the dog.
    -> 768
768 Richard
    I'm back in the car. The coffee's at your door. Don't let it go cold, it's the good kind.
    -> 769
769 Player
    Rich. Thank you. For not coming up.
    -> 770
770 Richard
    That's the strangest thing anyone has ever thanked me for.
    ---
    Sleep. Lock the door. The left window sticks: lift it, then push.
    -> 771
771 Player
    I know how the window works.
    -> 772
772 Richard
    I know you know. I just like being the one who says it.
    -> 720
720 delay 3
    -> 721
721 end

# ---- Notification dialogs: short scenes offered while the story waits.
662 Richard label="1-22 Thermos" stop
    Found the thermos. The one from the dog picture. Still has a coffee ring in it.
    ---
    I'm not washing it. Don't judge.
667 Richard label="1-23 Lucio" stop
    Lucio asked about you. I told him you're saving the world.
    ---
    He said the world can wait, the lasagna can't.
674 Richard label="3-22 Weather" stop
    Storm's coming in over the harbor tonight. Close your windows.
    ---
    The left one sticks. Lift it, then push.
678 Richard label="3-23 Song" stop
    They played our song at the grocery store.
    ---
    I stood by the frozen peas like an idiot for three minutes.

# ---- Day 4, late. The night before the ferry.
150 Richard label="4-12 Lock the door"
    Your mom called. Lunch is next Sunday now, Bill included. And she told me about Lora's house. Why didn't you tell me?
    -> 151, 152
151 Player rep=+1
    Because you'd drive over. And I needed you not to.
    -> 153
152 Player rep=-1
    Because it's not your job anymore, Rich.
    -> 154
153 Richard
    I'm driving over. I'm kidding. I'm sitting in my car in my own driveway. Like a teenager.
    -> 155
154 Richard
    It was never a job. That's the part you never got.
    -> 155
155 Richard
    Is it him? The dice guy? Is he coming after your family?
    -> 156
156 Player
    He wants me to think so. Tonight it ends. One way or the other.
    -> 157
157 Richard
    "One way or the other" is not a thing you say to your husband at midnight.
    ---
    Promise me you'll come home. In the morning. With all your fingers.
    -> 158, 162
158 Player
    I'll come home.
    -> 187
162 Player
    I can't promise that, Rich. Not tonight.
    -> 188
187 set richard_promise true
    -> 159
188 set richard_promise false
    -> 163
163 Richard
    Then don't promise. Just come home, and I'll pretend you did.
    -> 160
159 Richard
    Good. I'm holding you to that. I'm writing it on the fridge.
    -> 160
160 wait 1h
    -> 161
161 topic "Treater_Sara" "4-13 One in the morning"

# ---- Day 1. The Sunday invitation.
170 Richard label="1-3 Invited"
    Your mom invited me to Sunday lunch. I said yes before I could think. Is that okay?
    -> 171, 172
171 Player rep=+1
    It's okay. Dad will be glad. He likes you more than me.
    -> 173
172 Player rep=-1
    You could have asked me first.
    -> 174
173 Richard
    He doesn't. He just likes that I listen to the radio stories.
    -> 175
174 Richard
    I know. I'm sorry. Your mom has a way of making yes the only word in the room.
    -> 175
175 Richard
    I saw the Courier. A die in her hand. That's... Sarah, be careful with this one.
    ---
    Remember how you were after the Parker case. You didn't sleep for a month.
    -> 176
176 Player
    I remember. I'm sleeping. Some.
    -> 177
177 Richard
    Liar. Friday still stands. Bad lasagna, window table.
    -> 178
178 topic "Father" "1-4 Dad"
