# Oliver, fifteen, who flies a drone over the harbor at night.
tab oliver
tab_id 6

1 oliver label="0-7 Oliver"
    who is this
    -> 2
2 Player
    A friend of Bill's. He says you film the ferries.
    -> 3
3 oliver
    bill is the trench coat guy? he gave me a twenty to not call my mom
    ---
    are u a cop
    -> 4, 5
4 Player
    Not tonight.
    -> 6
5 Player
    I'm on leave. So, kind of no.
    -> 6
6 oliver
    ok. thats a weird answer but ok
    -> 7
7 oliver
    EMPTY:3
    -> 8
8 oliver
    i was over pier 9 at like 1. there was a guy on the ramp
    ---
    sending it. its big, my data sucks
    -> 9
9 oliver
    VIDEO:video_surv_1
    -> 10
10 Player
    Oliver, this is great. Did you see his face?
    -> 11
11 oliver
    no. hood up. he walked like he wasnt scared of anything
    ---
    dont tell my mom i was out ok. my brother [link=liam]Liam[/link] already thinks im a creep
    -> 12
12 Player
    Deal. Thank you.
    -> 13
13 topic "Vudi_Vuve" "0-8 Footage"
