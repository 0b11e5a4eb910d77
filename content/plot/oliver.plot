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

# ---- Day 2. Somebody asks about the video.
20 oliver label="2-3 Someone asked"
    hey. u there
    -> 21
21 Player
    I'm here. Everything okay?
    -> 22
22 oliver
    a guy came to the skate park today. big guy. he asked if anyone flies a drone over the harbor
    ---
    he said he wanted to buy footage of the ferries. for his bar. like a souvenir thing
    -> 23, 24
23 Player
    Did you tell him anything?
    -> 25
24 Player
    What bar?
    -> 26
25 oliver
    no. i said i fly over the reservoir. which is a lie. i never fly there, theres hawks
    -> 27
26 oliver
    he didnt say. he had a ring. like a big square ring. he smiled too much
    -> 27
27 Player
    Oliver, listen. Don't fly at night for a while. Don't go anywhere alone.
    -> 28
28 oliver
    ok. ur scaring me a little
    ---
    but also this is kind of the coolest thing thats ever happened to me
    -> 29
29 Player
    Be scared a little. It's smart. I'll tell you when it's over.
    -> 30
30 topic "general_chat" "2-4 Game night"

# ---- Day 5. Over the old terminal.
40 oliver label="5-2 Drone"
    bill texted me where. drone is up. i know u said dont fly at night. im on the roof of the parking garage, two blocks away. its just a camera
    -> 41
41 oliver
    theres a white van by the terminal. one tail light broken
    ---
    theres light in the old ticket office. i can see two people. one is sitting on the floor
    -> 42
42 Player
    Can you see if the person on the floor is moving?
    -> 43
43 oliver
    EMPTY:4
    -> 44
44 oliver
    yes. shes moving. red jacket. shes alive
    ---
    the big guy just walked out of the room. hes carrying something. i think its a jar
    -> 45
45 Player
    Bring the drone home, Oliver. Now. You did it. You did enough.
    -> 46
46 oliver
    ok. coming back. please dont die
    -> 47
47 topic "FBI_sara" "5-3 Call it in"
