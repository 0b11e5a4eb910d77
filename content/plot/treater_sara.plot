# An online counselor the department pays for. Sarah knows him only by an id.
tab Treater_Sara
tab_id 21

1 Treater label="1-12 Session"
    Good evening, Sarah. It's our usual time. Do you want to talk today?
    -> 2, 3
2 Player rep=+1
    Yes. Actually, yes.
    -> 4
3 Player
    I'm working. I don't have time.
    -> 5
4 Treater
    That's the first yes in six sessions. Tell me what's different.
    -> 6
5 Treater
    You're on leave, so work means something happened. Tell me what happened.
    -> 6
6 Player
    A dead girl. My sister's house. A man who counts.
    ---
    And my old partner looks at me like it's ten years ago, and I'm having dinner with my husband on Friday.
    -> 7
7 Treater
    You mentioned the partner before the husband.
    -> 8
8 Player
    Don't read into that.
    -> 9
9 Treater
    Reading into things is the job.
    ---
    Sarah, since the shooting you've been looking for something to run toward. Make sure this is not that.
    -> 10
10 Player
    It's not. Someone has to look.
    -> 11
11 Treater
    Then look. And sleep. Same time next week.
    -> 12
12 topic "Vudi_Vuve" "1-13 Fisher"
