# Notes: Sarah's own notes app. Her lines to herself.
tab Bot
tab_id 24

3 Bot label="0-11 Notes"
    Case notes. New note.
    -> 4
4 Player
    Suzan Hale, 24. Pier Nine. Strangled, posed. Die in the right hand, showing one.
    -> 5
5 Player
    Grey hoodie, anchor logo. Walked, didn't run.
    -> 6
6 Player
    Jeremy Lark, night mechanic. Missing.
    -> 7
7 Bot memory
    Note saved. 3 entries.
    -> 8
8 Player
    The die was placed. He wanted it found. Why?
    -> 9
9 Bot memory
    Note saved. 4 entries. Reminder: sleep.
    -> 30
10 wait 4h
    -> 11
11 topic "Vudi_Vuve" "1-1 Morning"

20 Bot label="3-10 Notes"
    Case notes. New note.
    -> 21
21 Player
    Regina Moss, 3 years ago: die, one. Fiona May, 2 years: die, green. Hanna Allen, 1 year: never found.
    Jasmine Fisher, 1 month: missing, red die gone with her. Suzan Hale: die, one. Lora: die, two.
    -> 22
22 Player
    Every one of them worked at the Anchor or played there on Thursdays.
    -> 23
23 Bot memory
    Note saved. 9 entries. Reminder: you haven't eaten.
    -> 40
24 wait 3h
    -> 25
25 topic "killer" "4-1 Hello Sarah"

# Day 0: the last text, and a draft she doesn't keep.
30 Player
    Suzan's phone. 23:48, to a number she never saved: "On my way. Don't start without me." 12:52, the last one: "I'm outside. Where are you?"
    -> 31
31 Player
    Start what? A game? A date? And outside where? Ask the bar who she was meeting.
    -> 32
32 Bot memory
    Note saved. 6 entries.
    -> 33
33 Player
    Don't call Richard. Don't call Bill.
    -> 34
34 Bot memory
    Draft discarded.
    -> 10

# Day 3: the things somebody makes.
40 Player
    Handmade dice. Bone, wax in the pips. Fiona: a bone bookmark, a wooden box. Hanna: a blue die on her key ring. Somebody who makes things.
    -> 41
41 Player
    Who at the Anchor has a workshop?
    -> 42
42 Bot memory
    Note saved. 11 entries.
    -> 43
43 Player
    Harper: the vet on Mill Road. Call when they open. Close the gap.
    -> 44
44 Bot memory
    Note saved. 12 entries. Reminder: you still haven't eaten.
    -> 24
