# Two choices for the measure of a choice's branches: a detour that one answer takes and the other
# skips, then a fork whose second branch goes on in another tab and comes back.
tab "Vudi_Vuve"
tab_id 1

1 Bill label="0-1 Detour"
    Long way or short way?
    -> 2, 3
2 Player rep=+1
    The long way.
    -> 4
3 Player
    The short way.
    -> 10
4 Bill
    One
    ---
    two
    ---
    three
    ---
    four
    ---
    five
    ---
    six
    ---
    seven
    ---
    eight
    ---
    nine
    ---
    ten
    ---
    eleven
    ---
    twelve
    ---
    thirteen
    ---
    fourteen
    -> 5
5 wait 1h
    -> 10
10 Bill
    The cellar, or the police?
    -> 11, 12
11 Player
    The cellar.
    -> 13
12 Player
    The police.
    -> 14
13 Bill
    One
    ---
    two
    ---
    three
    ---
    four
    ---
    five
    ---
    six
    ---
    seven
    ---
    eight
    ---
    nine
    ---
    ten
    ---
    eleven
    ---
    twelve
    ---
    thirteen
    ---
    fourteen
    -> 15
15 Bill
    EMPTY:3
    -> 20
14 topic "LEITEN Green" "0-2 Search"
20 Bill label="0-3 Back"
    Here we are.
    -> 21
21 repcheck Bill > 0
    -> 22, 26
22 Bill
    Done.
    -> 23
26 Bill
    Done, at last.
    -> 23
23 Player rep=+1
    Good.
    -> 24
24 repset Bill 0
    -> 25
25 end
30 repset Bill 2
    -> 21
