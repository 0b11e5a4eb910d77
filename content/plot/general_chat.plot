# Harbor Watch: Derek's neighborhood group. Derek owns the Anchor on Water Street.
tab general_chat
tab_id 7

1 Bill label="1-9 Harbor Watch"
    GROUP:Bill added Sarah to Harbor Watch
    -> 2
2 Derek
    Welcome, Sarah! Any friend of Bill's drinks half price. Soda for Bill is @$@2, obviously.
    -> 3
3 Bill
    Hilarious.
    -> 4
4 Derek
    Rules are simple. No politics, no selling stuff, and if you see Mrs. Greer's cat, do not feed it. It has a condition.
    -> 5, 6
5 Player
    Thanks, Derek. Bill says you know everybody on the harbor.
    -> 7
6 Player
    I'm here about Suzan Hale.
    -> 8
7 Derek
    Twenty years behind a bar. Everybody knows me. Whether they want to or not.
    ---
    You're here about Suzan. I heard. God.
    -> 8
8 Derek
    She worked for me for two years. Best waitress I ever had. She remembered everyone's order.
    ---
    We were open the night she died, like every Wednesday. Today I kept the doors shut. I couldn't look at her station.
    -> 9
9 Player
    Did she leave with anyone that night?
    -> 10
10 Derek
    She left alone at half past twelve. Said she was meeting someone. I thought it was Oscar.
    ---
    Sarah, you should know. She's not the first girl from this harbor. People just stopped talking about the others.
    -> 11
11 Bill
    Tell her about the mothers, Derek.
    -> 12
12 Derek
    Two families. I give them free coffee on Sundays and they tell me the police never call.
    ---
    Mrs. May lost her daughter Fiona two years ago. They found her in the canal.
    -> 256
256 Derek stop
    This is Mrs. May's number. Be gentle with her: @may_mother@

260 Derek label="1-11 Another mother"
    How did it go with Mrs. May?
    -> 261
261 Player
    She showed me Fiona's lily. And she kept a die from Fiona's coat. A little green one.
    -> 262
262 Bill
    Dice again.
    -> 263
263 Derek
    Half the kids on this harbor play at my Thursday game night. Dice are everywhere. I sell them at the bar for a dollar.
    ---
    I'm not saying it means nothing. I'm saying don't scare people, Sarah. This is a small place.
    -> 264, 265
264 Player
    I understand. Who is the other mother?
    -> 266
265 Player
    People should be scared, Derek.
    -> 267
266 Derek
    Mrs. Allen. Her daughter Hanna vanished a year ago. Never found.
    -> 277
267 Derek
    Maybe. I'd rather they were careful than scared.
    ---
    The other one is Mrs. Allen. Her daughter Hanna vanished a year ago. Never found.
    -> 277
277 Derek stop
    Here's her number. She'll want to talk, she always does: @hanna_mother@

340 Derek label="4-7 Closed tonight"
    Heads up, everyone. The Anchor is closed tonight. Plumbing. Sorry!
    -> 341
341 Derek
    Sarah, any news on Suzan? People keep asking me and I don't know what to say.
    -> 342, 343
342 Player
    Nothing yet. We're close.
    -> 344
343 Player
    I can't talk about it, Derek.
    -> 344
344 Derek
    Of course. You know where to find me.
    -> 345
345 Bill
    I'm leaving the group. Sorry, Derek. Too many cat pictures.
    -> 346
346 Bill
    GROUP:Bill left Harbor Watch
    -> 347
347 topic "Jeremy - cons" "4-9 Remember"

# ---- Day 2. Before the dinner.
300 Derek label="2-4 Game night"
    Reminder, neighbors: next Thursday's game night is cancelled. Out of respect for Suzan.
    -> 301
301 Derek
    Sarah, you're welcome to come by the bar anytime. Coffee's on me. I'd like to help, if I can.
    -> 302, 303
302 Player
    Thank you, Derek. Maybe after the weekend.
    -> 304
303 Player
    Who played at game night with Suzan?
    -> 305
304 Derek
    Anytime. You look like your dad when you frown. He came in once, years ago. Sat at the end of my bar and never touched his beer.
    -> 306
305 Derek
    Everyone. Fishermen, kids from the college, my regulars. Suzan ran the dice table. She was good at it.
    ---
    You look like your dad when you ask questions. He came in once, years ago, and asked a lot of them.
    -> 306
306 Bill
    Derek, stop flirting with detectives. It's a group for lost cats.
    -> 307
307 Derek
    Ha. Fine. Have a good night, Sarah. Stay safe out there.
    -> 308
308 topic "Sara_Richard" "2-5 Dinner"
