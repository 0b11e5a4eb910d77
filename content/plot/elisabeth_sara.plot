# Elizabeth, the county medical examiner. Sarah's friend since the academy.
tab Elisabeth_Sara
tab_id 22

1 Elizabeth label="2-11 Tox"
    I pushed Suzan Hale's tox through. The lab owes me for a wedding.
    -> 2
2 Elizabeth
    FILE:Tox_Hale_final.pdf
    -> 3
3 Player
    A sedative. A lot of it.
    -> 4
4 Elizabeth
    Enough to make her sleepy and agreeable for an hour. Tasteless in beer.
    ---
    She didn't fight because she couldn't.
    -> 5, 6
5 Player
    Thank you, Liz. I owe you.
    -> 7
6 Player
    Could it have been in a drink from the bar?
    -> 8
7 Elizabeth
    You owe me four dinners already. I'm keeping a list.
    ---
    One more thing. There's a bruise on her upper arm. A big hand. Somebody led her somewhere.
    -> 9
8 Elizabeth
    Could be. Anything with ice. That's your side of the glass, not mine.
    ---
    One more thing. There's a bruise on her upper arm. A big hand. Somebody led her somewhere.
    -> 9
9 Elizabeth
    PHOTO:photo_victim_1_face
    -> 13
13 Elizabeth
    And the die in her hand. It's not from a shop. Bone, cut by hand, the pips drilled and filled with black wax.
    -> 10
10 Elizabeth
    Go home and sleep. You look like one of mine.
    -> 30, 12
12 Player
    Going. Thank you, Liz.
    -> 170
# She goes, and the lab's last page follows her.
170 Elizabeth
    Wait. One more page came through while we talked.
    -> 171
171 Elizabeth
    The sedative isn't one they sell for people. It's veterinary. The kind you give a big dog before surgery.
    ---
    It wears off in an hour and leaves nothing a lab looks for unless you tell it to.
    -> 172
172 Player
    Who can get it?
    -> 173
173 Elizabeth
    Vets. Vet nurses. Anyone who sits in a vet's back room long enough to know where the cabinet key hangs.
    ---
    Or a friend of one.
    -> 174
174 Player
    Then I want every vet's client list on the harbor.
    -> 175
175 Elizabeth
    Half of Kestel has a dog, Sarah. Start with the ones who sit there every week.
    ---
    And I didn't tell you any of this before the report is signed.
    -> 176
176 Player
    You didn't. I'll start with Mill Road. It's the closest to the Anchor.
    -> 177
177 Elizabeth
    Ask who pays. People who sit in that waiting room don't always pay for their own dog.
    -> 178
178 Player
    Thanks, Liz. Really.
    -> 179
179 Elizabeth
    Four dinners and a vet. I'm writing it on the list.
    ---
    Now go home.
    -> 11
11 topic "LEITEN Green" "2-12 Boot print"

# Liz keeps her on the line: the die itself, and the hearing.
30 Player
    Liz, before you go. The die. What else did the lab say?
    -> 31
31 Elizabeth
    Whoever made it spent hours on it. Maybe days. A bench, a fine drill, a steady hand.
    ---
    It's not a thing you buy. It's a thing you make for someone.
    -> 32
32 Player
    Prints?
    -> 33
33 Elizabeth
    None. Not even hers, and it was in her hand. He wiped it after he closed her fingers around it.
    ---
    That's patience, Sarah. That's not a man who panics.
    -> 34, 35
34 Player
    You sound scared.
    -> 36
35 Player
    Patient men make one mistake. They think they have time.
    -> 37
36 Elizabeth
    I open people up for a living. I don't get scared.
    ---
    I got scared tonight. She had her nails done for a date. Pink, with little silver stars.
    -> 38
37 Elizabeth
    Then find the mistake before he finds the time.
    ---
    She had her nails done for a date. Pink, with little silver stars. Somebody was supposed to see them.
    -> 38
38 Elizabeth
    How are you sleeping? Honestly.
    -> 39
39 Player
    Honestly? When I close my eyes I see the hearing room. Six shots. Everybody counting them again.
    -> 40
40 Elizabeth
    The board meets on Wednesday, and everybody who was in that stairwell says you were right. The board can count to six too.
    ---
    Don't let a man with dice make you count again.
    -> 41
41 Player
    Noted, Doctor.
    -> 42
42 Elizabeth
    And eat something. That's an order from the only person who's allowed to give you one.
    -> 11
