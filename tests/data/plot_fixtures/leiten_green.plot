tab "LEITEN Green"
tab_id 2

1 "Lieutenant Green" label="0-2 Search"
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
    -> 2
2 "Lieutenant Green"
    eleven
    ---
    twelve
    ---
    thirteen
    ---
    fourteen
    ---
    fifteen
    -> 3
3 topic "Vudi_Vuve" "0-3 Back"
