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
5 Player rep=+1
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
    -> 10
10 Elizabeth
    Go home and sleep. You look like one of mine.
    -> 11
11 topic "LEITEN Green" "2-12 Boot print"
