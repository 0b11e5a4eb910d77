# Sarah and Bill Vuve, her old partner. Bill left the force two years ago and works
# as a private investigator. Forty days sober when the story starts.
tab Vudi_Vuve
tab_id 4

# ---- Day 0. Pier Nine.
1737 Bill label="0-4 The body"
    Well, look who's awake.
    ---
    Before you say anything: I'm not drunk. Forty days. I have a keychain.
    ---
    You need to see this, Sarah.
    -> 1738
1738 Bill
    PHOTO:photo_crime_scene_victim_1_1
    -> 1739
1739 Player
    Where is Green?
    -> 1740
1740 Bill
    Throwing up behind the fish market. Rookie stomach.
    ---
    Uniforms are still taping the dock. I have maybe five minutes before they ask who I am.
    -> 1741, 1742
1741 Player rep=+1
    Don't touch anything.
    -> 1743
1742 Player rep=-1
    How did you get there before the police?
    -> 1744
1743 Bill
    I never touch anything. I look. Look at her hand.
    -> 1745
1744 Bill
    Police scanner in the car. Old habits. You know who taught me that.
    ---
    Look at her hand.
    -> 1745
1745 Bill
    PHOTO:photo_victim_1_table_dice
    -> 1746
1746 Player
    A die.
    -> 1747
1747 Bill
    One die, showing one. Placed. Not dropped. Her fingers were closed around it.
    ---
    Whoever did this wanted it found.
    -> 1748
1748 Player
    Anyone see anything?
    -> 1749
1749 Bill
    The night guard, [link=tomas]Tomas Berg[/link], saw a guy in a grey hoodie on the ferry ramp. He walked off when the sirens came. Didn't run. Walked.
    ---
    And the ferry roster for tonight has one name that shouldn't be on the dock at this hour.
    -> 1750
1750 Player
    Who?
    -> 1751
1751 Bill
    Jeremy Lark. Night mechanic. Clocked out at eleven forty.
    ---
    The body was dumped between midnight and one.
    -> 1752
1752 Player
    Find out where he lives.
    -> 1753
1753 Bill
    Already on it. Give me an hour.
    ---
    Sarah? It's good to hear from you. Even like this.
    -> 1754
1754 topic "Jeremy - cons" "0-5 Wake up"

# ---- Day 0. The drone kid.
1694 Bill label="0-6 The drone kid"
    Still there?
    -> 1695
1695 Player
    Still here. Couldn't sleep if I wanted to.
    -> 1696
1696 Bill
    Lark's address is a rented room above a laundromat on Cable Street. Lights off.
    ---
    But I got something better. There's a kid who flies a drone over the harbor at night. Films the ferries.
    -> 1697
1697 Player
    At two in the morning?
    -> 1698
1698 Bill
    He's fifteen. Two in the morning is when fifteen-year-olds are awake.
    ---
    The guard knows him. Says he was up tonight, right over Pier Nine.
    -> 1699, 1700
1699 Player rep=+1
    Can we talk to him?
    -> 1701
1700 Player
    A kid's footage won't hold up.
    -> 1702
1701 Bill
    I can't. I'm the creepy guy in the trench coat. He'll talk to you.
    -> 1703
1702 Bill
    We're not in court, Sarah. We're in the dark. Any light helps.
    -> 1703
1703 Bill
    His name is Oliver. He won't talk to cops, so don't sound like one.
    -> 1704
1704 Player
    Give me the number.
    -> 1705
1705 Bill stop
    Add him to your contacts: @oliver@

# ---- Day 0. After Oliver's video.
1706 Bill label="0-8 Footage"
    Did the kid send anything?
    -> 1707
1707 Player
    A video. Hoodie guy walking up the ramp. He gets on a bike at the top.
    -> 1708
1708 Bill
    Send it to me.
    -> 1709
1709 Player
    VIDEO:video_surv_1
    -> 1710
1710 Bill
    Freeze it at the lamp post. Eleven seconds in.
    ---
    See the logo on the back? Half of it. An anchor.
    -> 1711
1711 Player
    The Anchor. The bar on Water Street.
    -> 1712
1712 Bill
    Every dock worker in Kestel drinks there. Including me, once upon a time.
    ---
    Including, I bet, our night mechanic.
    -> 1713
1713 Player
    Don't go there alone, Bill.
    -> 1714
1714 Bill
    I'm forty days sober. A bar is the last place I'd go alone.
    ---
    I'll find Lark first.
    -> 1715
1715 topic "Jeremy - cons" "0-9 The locker"

# ---- Day 0. The victim has a name.
59 Bill label="0-10 Suzan"
    The victim has a name. [link=suzan]Suzan Hale[/link]. Twenty-four. Waitress.
    -> 60
60 Bill
    Tap her name. That's the photo from her work badge. She smiled for it.
    -> 61
61 Player
    Where did she work?
    -> 62
62 Bill
    Guess.
    -> 63
63 Player
    The Anchor.
    -> 64
64 Bill
    The Anchor. Four shifts a week.
    ---
    Her phone was in her coat. Locked. Green bagged it, but I took pictures of the screen first.
    ---
    There's a notification on it. From [link=oscar]Oscar Reyes[/link]. "Did you get home ok?"
    -> 65
65 Player
    We need to get into that phone.
    -> 66
66 Bill
    Oliver says he can. Remote unlock, some cloud backup trick. I didn't understand a word.
    ---
    He's sending you a program. He says you have to run it yourself, something about your fingerprint on the request.
    -> 67
67 Player rep=-1
    Bill, that's illegal.
    -> 68
68 Bill
    So is leaving a girl on a pier with a die in her hand.
    -> 69
69 unlock 1
    -> 1824
1824 Bill
    Oliver says it's on your phone now. Open the games tab. Break the lock.
    ---
    I'll wait. I'm good at waiting. I've had practice.
    -> 1825
1825 stars 3
    -> 1826
1826 Bill
    Anything?
    -> 1827
1827 Player
    I'm in. Her messages are syncing.
    -> 1828
1828 Bill
    And?
    -> 1829
1829 Player
    Oscar is her boyfriend. He texted her four times after one a.m.
    The last message she sent was at 12:52. To a number with no name. "I'm outside. Where are you?"
    -> 1830
1830 Bill
    She was meeting someone.
    ---
    Write it all down before you sleep. You always forget the small stuff when you're tired.
    -> 1831
1831 Player
    I never forget anything.
    -> 1832
1832 Bill
    You forgot my birthday three years in a row.
    ---
    Good night, Sarah.
    -> 1833
1833 topic "Bot" "0-11 Notes"

# ---- Day 1. Morning.
124 Bill label="1-1 Morning"
    Morning. If you can call four hours of sleep a morning.
    -> 125
125 Bill
    Elizabeth did the autopsy at six. She sent me her preliminary, because she still likes me more than she likes Green.
    -> 126
126 Bill
    FILE:Autopsy_Hale_prelim.pdf
    -> 127
127 Player
    Strangled. No defensive wounds.
    -> 128
128 Bill
    She knew him. Or she was too drugged to fight. Tox takes a week.
    ---
    And the die was put in her hand after she died. Elizabeth is sure.
    -> 129, 130
129 Player
    He's posing them.
    -> 131
130 Player rep=+1
    Them? You think there'll be more?
    -> 132
131 Bill
    He's telling us something. I hate people who tell us things.
    -> 133
132 Bill
    A one on the die, Sarah. You don't start counting if you plan to stop at one.
    -> 133
133 Player
    I'll talk to Oscar. You find Lark.
    -> 138
138 Bill
    I already talked to Oscar. He came to the pier at six with flowers. The uniforms let him stand at the tape.
    -> 139
139 Player
    And?
    -> 140
140 Bill
    He's a mess. He was at his brother's birthday until two. Twelve witnesses and a video of him singing badly.
    ---
    He said Suzan was scared of someone lately. A regular. She wouldn't say who. She said "he tips too much and he watches me mop".
    -> 141, 142
141 Player
    A regular at the Anchor.
    -> 143
142 Player rep=+1
    Poor kid. Is someone with him?
    -> 144
143 Bill
    That narrows it to half the harbor.
    -> 134
144 Bill
    His mother. She made me take a sandwich. I'm eating it now, it's excellent.
    ---
    And yes. A regular at the Anchor. That narrows it to half the harbor.
    -> 134
134 Bill
    Lark didn't come home last night. The laundromat lady says he never misses his coffee at seven. Today he did.
    -> 135
135 Bill
    One more thing. Your mom texted me.
    ---
    She wants to know if I'm coming to Sunday lunch. I said I'm not invited. She said I am now.
    -> 136
136 Player
    Of course she did.
    -> 137
137 topic "Mother-Sara" "1-2 Sunday soup"

# ---- Day 1. The second die.
337 Bill label="1-7 Two"
    I got your message. Lora is okay?
    -> 338
338 Player
    She's at my parents'. Shaking. Refusing to let Dad walk her to the bathroom.
    -> 339
339 Bill
    Sounds like your sister.
    ---
    What was on the pillow? Tell me it wasn't what I think.
    -> 340
340 Player
    A die. Showing two.
    -> 341
341 Bill
    He's counting. And he knows where your family sleeps.
    -> 342
342 Player rep=-1
    Don't say it like that.
    -> 343
343 Bill
    There isn't a nicer way to say it, Sarah.
    ---
    Lock your door tonight. Both locks.
    -> 344
344 delay 2
    -> 345
345 call call_zav
    -> 346
346 Bill
    Was that Zavadski? From the Courier? I saw him park outside your building this morning.
    -> 347
347 Player
    He wanted a quote about the Dice Killer. He already has a name for him.
    -> 348
348 Bill
    Of course he does. Tomorrow every drunk in Kestel will be rolling dice at the bar.
    ---
    Listen. Derek from the Anchor runs a neighborhood group. Harbor Watch. Missing bikes, suspicious vans, that kind of thing.
    ---
    He's a good guy. He let me sleep in his back room when I had nowhere else. I'm adding you.
    -> 349
349 topic "Sara-Lora" "1-8 Mom's couch"

# ---- Day 1. Mrs. Fisher.
400 Bill label="1-15 Fisher"
    Derek told me about Mrs. Allen's daughter. And there's another one.
    ---
    [link=jasmine]Jasmine Fisher[/link]. Nineteen. Went missing a month ago. Police called it a runaway.
    -> 401
401 Player
    Who called it a runaway?
    -> 402
402 Bill
    Green.
    -> 403
403 Player rep=+1
    Of course.
    -> 404
404 Bill
    Her mother has been calling the station every day for a month. Nobody answers her.
    ---
    Call her, Sarah. Be the one who does.
    -> 415
415 Bill stop
    Her number: @Missis_Fisher@

# ---- Day 2. Sleepless.
377 Bill label="2-1 Sleepless"
    You up?
    -> 378
378 Player
    Mrs. Fisher sent me a video of Jasmine's room. She hasn't touched anything in a month.
    -> 379
379 Bill
    I saw it. She sent it to me too. She sends it to everyone.
    ---
    Did you see the shelf? Behind the lamp.
    -> 380
380 Player
    The dice. A whole jar of dice.
    -> 381
381 Bill
    Board games. She played at a club on Thursdays. In the back room of the Anchor.
    ---
    Oliver wants to pull her cloud photos. He says this lock is bigger than Suzan's.
    -> 390
390 unlock 2
    -> 391
391 stars 4
    -> 392
392 Bill
    He got them. Her last selfie is from a Thursday. The back room. Look at the shelf behind her.
    -> 393
393 Bill
    PHOTO:jasmine_fisher_photo
    -> 382
382 Player
    Everything leads to that bar, Bill.
    -> 383
383 Bill
    I know. I drank there for six years. I'm trying to remember faces and I get only bottles.
    ---
    Tonight you have dinner. Go. Eat. Be a person for two hours.
    -> 384, 385
384 Player rep=+1
    How do you know about dinner?
    -> 386
385 Player rep=-1
    Stop managing my life.
    -> 387
386 Bill
    Your mom. She tells me everything. I think she's running a campaign.
    -> 388
387 Bill
    Somebody has to. You let yours run on fumes.
    -> 388
388 Bill
    Go. I'll watch Cable Street.
    -> 389
389 topic "Mother-Sara" "2-2 Green dress"

# ---- Day 3. Harper.
625 Bill label="3-1 Harper"
    Wake up. Green picked somebody up.
    -> 626
626 Bill
    PHOTO:photo_nick_harper
    -> 627
627 Bill
    Nick Harper. Ferry deckhand. Two assault priors, both bar fights. Green is calling him the Dice Killer to anyone with a microphone.
    -> 628
628 Player
    Is it him?
    -> 629
629 Bill
    He was at the Anchor the night Suzan died. So were forty people.
    ---
    But here's the thing. Harper's alibi is bad, but it's the kind of bad you can check. A killer who poses bodies has a better story.
    -> 630, 631
630 Player rep=+1
    Then let's check it.
    -> 632
631 Player
    Maybe he's just not smart.
    -> 633
632 Bill
    Already checking. He has a cabin out past the old logging road. He's out on bail tonight. I'm going to follow him.
    -> 636
633 Bill
    Maybe. Smart people don't leave dice. Dumb people don't wipe prints. This guy did both.
    ---
    He's out on bail tonight. I'm going to follow him.
    -> 636
636 Bill
    Oliver is pulling Harper's phone records in the meantime. Another lock, he says. A fat one.
    -> 637
637 unlock 3
    -> 638
638 stars 5
    -> 639
639 Bill
    Got them. Harper called one number forty times this month. A vet on Mill Road.
    ---
    His dog was dying. That's his big secret, Sarah. A dying dog.
    -> 634
634 Player
    Clark wants to see me first.
    -> 635
635 topic "Sara-Captain Clark" "3-2 Pressure"

# ---- Day 3. Harper's house. Sarah waits in the car; the map shows Bill inside.
680 Bill label="3-5 Harper's house"
    Harper is at the precinct signing his bail papers. His house is empty for an hour.
    -> 681
681 Player
    Bill, that's breaking and entering.
    -> 682
682 Bill
    It's entering. The back door is open. Harper doesn't lock things, which tells you something about Harper.
    ---
    You stay in the car. If anyone comes, honk twice.
    -> 683, 684
683 Player rep=+1
    Fine. Ten minutes.
    -> 685
684 Player rep=-1
    I'm a police officer sitting outside a burglary.
    -> 686
685 Bill
    Eight. I'm fast.
    -> 687
686 Bill
    You're a police officer on leave, sitting outside an entering. Very different.
    -> 687
687 map map_4_Harper_house
    -> 688
688 Bill
    In. Kitchen. Dishes for one. A dog bowl, full.
    -> 689, 1949
1949 Player
    Touch nothing you can't put back.
    -> 690
689 Player
    Anything with dice?
    -> 690
690 Bill
    A deck of cards. A calendar from the feed store. No dice.
    -> 702
702 Bill
    Living room. Fishing magazines. A photo of Harper and a big old dog, both grinning.
    -> 703
703 Player
    Where's the dog?
    -> 704
704 Bill
    Good question. Bedroom next.
    -> 710
710 Bill
    Nothing. No trophies, no photos of girls, no dice. Just a man who lives alone with his dog.
    -> 711
711 wait 40
    -> 712
712 mapclose
    -> 713
713 Bill
    I'm out. I don't like it, Sarah. Green's killer lives in a very sad house.
    ---
    He'll be home by dark. When he drives off, I'm behind him.
    -> 714
714 Player
    Don't do anything stupid.
    -> 715
715 Bill
    When have I ever.
    -> 716
716 wait 3h
    -> 717
717 topic "Vudi_Vuve" "3-6 The woods"

# ---- Day 4. The cemetery at dawn.
450 Bill label="4-2 Cemetery"
    Got your message. Fiona May is buried at North Cemetery. I'm here.
    -> 451
451 map map_cemetary_3
    -> 452
452 Bill
    Walking to the May plot. Row twelve, by the wall.
    -> 453, 1947
1947 Player
    Go slowly. Somebody keeps that grave.
    -> 461
453 Player
    What are you looking for?
    -> 461
461 Bill
    He said "one for Regina, one for Suzan". He likes his tributes. I want to see if he visits.
    ---
    Flashlight in my face. There's a watchman coming.
    -> 462
462 Player
    Be polite.
    -> 465
465 Bill
    I'm always polite. He says he knows the May grave. He's walking me over.
    -> 1880
1880 Bill
    He says a man comes every Thursday with flowers. Always the same time, after midnight.
    -> 1881
1881 Player
    Did he see his face?
    -> 1883
1883 Bill
    Cap, collar up. But he brings lilies. Always lilies.
    ---
    And he leaves something on the stone and the watchman clears it off in the morning.
    -> 1884
1884 Player
    Dice.
    -> 470
470 Bill
    A die. He has a coffee can full of them in his hut. Two years of Thursdays, Sarah.
    -> 471
471 Bill
    PHOTO:photo_grave_victim_2
    -> 472
472 Bill
    He's going to get the can. I'm bagging all of it. Someone's fingerprints are on the first ones.
    -> 473
473 wait 30
    -> 474
474 mapclose
    -> 475
475 Bill
    And Sarah. He said the man drives a white van with a broken taillight.
    ---
    I've seen that van. Every morning for six years. Parked behind the Anchor.
    -> 478
478 Bill
    Your dad called while I was bagging. Copy shop on Pier Road, seven sharp. He's bringing a shoebox.
    -> 160

# ---- Day 3. The woods. The story map follows Bill on Sarah's screen.
723 Bill label="3-6 The woods"
    Harper's leaving his house. I'm on him.
    -> 724
724 Bill
    Turn on the tracker, I'm sharing my location. If I go quiet, you know where to send people.
    -> 725
725 Player
    Bill, wait for me.
    -> 726
726 Bill
    No time. He's moving.
    -> 727
727 map map5_woods
    -> 830
830 Bill
    Following his truck out of town.
    ---
    He's turning onto the old logging road. No lights.
    -> 831
831 Player
    Keep your distance.
    -> 832
832 Bill
    He stopped. He's getting out.
    ---
    Walking into the trees with a flashlight.
    -> 833
833 Player
    Is he carrying anything?
    -> 834
834 Bill
    A bag. Heavy. I'm going in on foot.
    ---
    Phone on silent now.
    -> 835, 1950
1950 Player
    Get a picture of that bag before you get close.
    -> 842
835 Player
    Bill. Please be careful.
    -> 842
842 Bill
    He's past the cabin. Heading down toward the creek.
    ---
    He's digging. He's actually digging.
    -> 843
843 Player
    Don't let him see you.
    -> 1624
1624 Bill
    Circling around to get a look at the bag.
    -> 853
853 Bill
    Wait. His truck. Someone's driving his truck away. Somebody else was in the cab the whole time.
    -> 854
854 wait 90
    -> 855
855 Bill
    I lost the truck. Harper is still at the creek.
    ---
    He buried the bag and walked back to the road. He's sitting there. Just sitting in the dark.
    -> 856
856 mapclose
    -> 857
857 Bill
    PHOTO:photo_forest
    -> 858
858 Bill
    I dug it up after he left. Sarah. It's a dog. A dead dog wrapped in a tarp. His dog.
    ---
    He was crying the whole time. He's not our guy.
    -> 859
859 Player
    Then who drove the truck?
    -> 860
860 Bill
    I don't know. But where the truck stood, there was something in the mud. A card. Just a number. It fell out when the door opened.
    ---
    [link=call_103094]103094[/link]
    ---
    Call it. I want to know who picks up. I'm too far out, no signal for calls.
    -> 861
861 dial 103094
    -> 862
862 Bill
    Well? Who was it?
    -> 863
863 Player
    A recording. "You've reached the Anchor. We open at four."
    -> 1922
# How he asks her to wait for him follows from how the week has gone between them.
1922 repcheck Bill > 0
    -> 864, 1923
1923 Bill
    The Anchor again.
    ---
    I'm coming back. I know I haven't earned much from you this week. Meet me at my car by the marina anyway. Please.
    -> 865
864 Bill
    The Anchor again.
    ---
    I'm coming back. Meet me at my car by the marina. Please.
    -> 865
865 wait 20m
    -> 880
880 Bill
    I see your headlights. Don't get out. I'm coming to you.
    -> 881
881 delay 3
    -> 882
882 Bill
    I'm in your passenger seat, texting you. I know.
    ---
    If I say it out loud, I'll stop halfway.
    -> 883
883 Bill
    In those trees I thought he'd seen me. And the only thing I thought was: I never told her.
    -> 884, 885
884 Player
    Then stop typing, Bill.
    -> 1924
885 Player
    Don't. Please don't say it.
    -> 1928
1924 set kissed true
    -> 886
886 Bill
    EMPTY:6
    -> 1925
1925 Player
    Look at me. Not at the phone, Bill. At me.
    -> 1926
1926 Bill
    EMPTY:8
    -> 890
# She said no, and the night goes on without it.
1928 set kissed false
    -> 887
887 Bill
    Okay. I won't.
    ---
    I'll just sit here until my hands stop shaking.
    -> 888
888 Bill
    EMPTY:6
    -> 1929
1929 Bill
    Thank you. For stopping me. If I'd said it, we'd both have had to live in it.
    -> 1939
1939 Player
    It isn't that I don't... I can't, Bill. Not this week. Not with a girl in a cellar.
    -> 1940
1940 Bill
    I know. That's why I'm still in your car and not walking home in the rain.
    -> 1941
1941 Bill
    Can I say something else, then? Something safe.
    -> 1942
1942 Player
    Something safe.
    -> 1943
1943 Bill
    When this is over, I want to take your dad fishing. He thinks I'm a drunk. I'd like him to think I'm a sober man who can't fish.
    -> 1944
1944 Player
    He'd like that. He'll still say you're holding the rod wrong.
    -> 1945
1945 Bill
    Everybody says that.
    ---
    Okay. I'll stop typing now.
    -> 1946
1946 Player
    Stay a minute. Just don't type.
    -> 1930
1930 wait 10m
    -> 1931
1931 Bill
    I'm still in your passenger seat. I'm not saying it. I'm not taking it back either.
    ---
    One question, and I'll get out of your car.
    -> 875
890 Bill
    You kissed me. For the record. You, not me.
    -> 1927
1927 Player
    I know. I was there.
    -> 1932
1932 Bill
    I'm going to type this, because if I say it out loud I'll ruin it.
    ---
    Twelve years, Sarah. Twelve years of sitting in cars next to you.
    -> 1933
1933 Player
    Bill.
    -> 1934
1934 Bill
    I know. Richard. The case. A girl in a cellar somewhere. I know.
    -> 1935
1935 Player
    I don't know what I am yet. Ask me tomorrow.
    -> 1936
1936 Bill
    That's more than I had an hour ago.
    ---
    Drive me to my car. Slowly. I want the marina to take a long time.
    -> 1937
1937 Player
    It's two hundred meters, Bill.
    -> 1938
1938 Bill
    Then drive very slowly.
    -> 889
889 wait 10m
    -> 866
866 Bill
    I'm sorry about the car. About what happened in the car.
    ---
    No. That's a lie. I'm not sorry.
    -> 867, 868
867 Player
    Me neither.
    -> 869
868 Player
    It was a mistake, Bill. We were scared.
    -> 870
869 repset Bill 3
    -> 871
870 repset Bill -1
    -> 872
871 Bill
    Okay. Then I won't push. One question, and I'll shut up.
    -> 875
872 Bill
    Okay. A mistake. I've made worse ones. Not many.
    ---
    One question, then I'll shut up.
    -> 875
875 Bill
    Are you going to tell Richard?
    -> 876, 877
876 Player
    I don't keep secrets from Rich. Not this one.
    -> 878
877 Player
    There's nothing to tell. It was a car and a bad night.
    -> 879
878 set kiss_owned true
    -> 891
879 set kiss_owned false
    -> 892
891 Bill
    That's why I'd have married you. Go on. Tell him before I do something noble and stupid.
    -> 873
892 Bill
    A car and a bad night. I'll try to remember it like that.
    -> 873
873 Bill
    Go home. Call your dad. He said Pier Nine isn't the first. Ask him what's the first.
    -> 874
874 topic "Father" "3-7 Dad"

# ---- Day 4. The bar owner.
1796 Bill
    In the car. I went through the rest of your dad's shoebox. The same party, other angles.
    ---
    Look who's serving drinks. [link=regina]Regina Moss[/link]. She went missing that January. Runaway, they said.
    -> 1797
1797 Player
    And behind the bar?
    -> 1798
1798 Bill
    Derek. Smiling. Pouring.
    ---
    His wife, [link=michel]Michelle[/link], left him the winter Regina disappeared. Took the baby and moved three states away. Never said why.
    ---
    Sarah, he let me sleep in his back room. He drove me to my first meeting.
    -> 1799, 1800
1799 Player rep=+1
    I know. I'm sorry.
    -> 1801
1800 Player
    Feelings later. Evidence now.
    -> 1801
1801 Bill
    Oliver says the next lock is harder. Derek's cloud account. Every camera in that bar uploads there.
    ---
    Finish the whole set, he says. Every level of that list. Then he can pull the footage.
    -> 1802
1802 listdone
    -> 1803
1803 Bill
    Oliver got in. He's sending the camera from the back room. The night Suzan died.
    -> 1804
1804 Bill
    VIDEO:video_surv_2
    -> 1805
1805 Player
    Derek carrying Jeremy Lark out the back door. Jeremy can barely walk.
    -> 1806
1806 Bill
    And look what Derek is wearing. Grey hoodie. Anchor on the back.
    ---
    He drugs Jeremy. He puts Jeremy's name on every camera. And he goes to work.
    -> 1807
1807 Player
    Where is Jeremy now?
    -> 1808
1808 Bill
    Nobody knows. Which means Derek knows.
    -> 1809
1809 topic "FBI_sara" "4-3 Federal"

# ---- Day 3, night. Sarah's old office; Bill and the night clerk go down to records.
930 Bill label="3-8 Old office"
    Your dad says the Moss file has a notebook page missing. The one he wrote.
    ---
    Adam is on the night desk at the precinct. He says come now, before the shift change.
    -> 931
931 Player
    I don't have a badge this week, Bill.
    -> 932
932 Bill
    You have a face. Adam says your old office is still empty. Nobody wanted the desk with the bullet hole.
    ---
    Wait in there. Lights off. I'll do the walking.
    -> 933
933 map map_6_saras_ex_office
    -> 934
934 Player
    I'm in. It still smells like my coffee.
    -> 936
936 Bill
    Walking down to records. The stairs are louder than I remember.
    -> 937, 1952
1952 Player
    How do you know Adam will keep quiet?
    -> 938
937 Player
    Adam will lose his job if anyone sees.
    -> 938
938 Bill
    Adam owes me a kidney from the academy. A figurative kidney. Mostly.
    -> 939
939 Bill
    He's coming down with the key. Records, third cabinet, M.
    -> 940
940 Bill
    The Moss file is thin. Four pages. A missing person report, a photo, a note from Green: "Runaway. Boyfriend trouble?"
    ---
    And a blank spot where something was stapled. Two holes. Somebody took a page.
    -> 941
941 Player
    Dad's page.
    -> 942
942 Bill
    Adam is going back up. Someone is at the front desk. A uniform, picking up keys.
    -> 943
943 Player
    Who?
    -> 944
944 Bill
    Doesn't matter. Not Green. But guess whose name is on the evidence log for the Moss file, a week after she vanished.
    -> 945
945 Player
    Tell me.
    -> 946
946 Bill
    "Visitor: D. Ames. Returned property of the missing person." Derek Ames. He brought in her bag.
    ---
    He was in this building. He signed the log. And the page went missing.
    -> 1642
1642 Bill
    Coming back up to you. Stay low.
    -> 947
947 wait 30
    -> 948
948 mapclose
    -> 949
949 Player
    Derek. The guy who runs the Harbor Watch group.
    -> 950
950 Bill
    Maybe it means nothing. He was her boss. Bosses bring back bags.
    ---
    I don't want it to be Derek, Sarah. I really don't.
    -> 951
951 topic "Hanna" "3-9 Hanna's phone"

# ---- Day 4, Sunday morning. A copy shop. Father brings the old party photo.
160 Bill
    Your dad is already here. He brought his own magnifying glass. Of course he did.
    ---
    He says your mom moved Sunday lunch to next week. Richard and I are both still invited. One table.
    -> 161
161 Bill
    The night clerk drinks at the Anchor. Your dad says no talking out loud. Text only.
    -> 162
162 map map_1_copy_center
    -> 165
165 Bill
    He's walking straight to the big printer like he owns the place.
    -> 166
166 Bill
    And there you are. Park by the dumpster, come in through the side.
    -> 167, 1948
1948 Player
    Tell me he's not printing pictures of his cat.
    -> 168
167 Player
    What's he printing?
    -> 168
168 Bill
    The Christmas party at the Anchor, three years ago. He had it in a shoebox. Regina is in it.
    -> 1643
1643 Bill
    I'm taking his print to the scanner. We want it big.
    -> 170
170 Bill
    Scanning at the highest setting. The machine sounds like a dying cow.
    -> 171
171 Bill
    Your dad is pulling the enlargement from the tray.
    ---
    He's holding it under the lamp. He hasn't said anything. That's bad. He talks when it's good.
    -> 172
172 Player
    What does he see?
    -> 169
169 Bill
    Coming over to look.
    -> 173
173 Bill
    Behind the bar. A man's hand on Regina's shoulder. A big hand. A ring, a square one, like a class ring.
    -> 174
174 Player
    Derek wears a square ring. I saw it on his profile picture.
    -> 1684
1684 Bill
    Walking it over to you. Don't make a face. The clerk is watching the door.
    -> 175
175 Bill
    Now go wait in the car. Act normal. Buy a pen or something.
    -> 176
176 wait 30
    -> 177
177 mapclose
    -> 1790
1790 Bill
    He gave me something else. Page fifteen. His notes from the one time he went to the Anchor, after Regina.
    ---
    Derek, three years ago: "She left alone at half past twelve. Said she was meeting someone."
    -> 1791
1791 Player
    Word for word what he told me about Suzan.
    -> 1792
1792 Bill
    He wrote the line once. Then he kept using it.
    ---
    Your dad read it twice and went to sit in his car. I think he's crying. I'm letting him.
    -> 1796

# ---- Day 5. The ferry.
1000 Bill label="5-1 The ferry"
    Got your message. Mrs. Jenkins was right: Derek's van went out dark, toward the ferries. Green's man never woke up. I followed it.
    ---
    It's parked at the old ferry terminal. The one they shut down in the spring.
    -> 1001
1001 Player
    Jeremy is supposed to walk in there at three.
    -> 1002
1002 Bill
    And Jasmine is in there, if we're lucky. There's light inside.
    ---
    We can call in the cavalry. The FBI woman has been begging for a reason.
    ---
    Or we go in now, you and me, before he rolls a three.
    -> 1003
1003 Player
    Let me think for ten seconds.
    -> 1004
1004 topic "oliver" "5-2 Drone"

1100 Bill label="5-4 The terminal"
    I'm at the east door. Are you at the ramp?
    -> 1101
1101 Player
    At the ramp. I hear music inside. An old song.
    -> 1102
1102 check Tell_FBI
    -> 1103, 1970
# Without the agents, what waits inside follows from the week: a cellar entered through its window
# warned him, and a Jeremy who would not wait walked in ahead of them.
1970 check police_called
    -> 2018, 1971
# With Green's warrant served across his own bar, Derek has had all day to get ready; when Jeremy
# walked in alone, Bill goes through the door first.
2018 check jeremy_alone
    -> 2000, 1110
1971 check jeremy_alone
    -> 1972, 1110
1972 Bill
    Sarah, the door's already open. Jeremy's car is at the ramp, engine warm.
    ---
    He went in ahead of us. He told me to follow if I wanted.
    -> 1973
1973 Player
    I'm going in. Now.
    -> 1974
1974 delay 3
    -> 1975
1975 Player
    Bill. Jasmine is on the floor by the ticket office. Her lips are blue. She's barely breathing.
    -> 1976
1976 Bill
    Where is he?
    -> 1977
1977 Player
    Gone out the back. Jeremy is holding her head. Derek saw him walk in alone and poured the rest of the bottle into her. He said: "Somebody came through my window yesterday. So tonight we don't wait for three."
    -> 1978
1978 Bill
    The window. He saw it after all.
    -> 1979, 1980
1979 Player
    Go after him, Bill. I've got her.
    -> 1981
1980 Player
    Call an ambulance. Then go.
    -> 1982
1981 Bill
    Going. Keep her breathing. Count out loud, it helps.
    -> 1983
1982 Bill
    Calling. Twenty minutes, they say. Nobody's closer.
    ---
    I'm going after him. Keep her breathing.
    -> 1983
1983 delay 4
    -> 1984
1984 Player
    Thirty, then two breaths. Thirty, then two. Jeremy is counting with me.
    -> 1985
1985 Bill
    EMPTY:5
    -> 1986
1986 Bill
    Got him. On the dock. He swung a bottle at me. He's cuffed, with my belt.
    ---
    How is she?
    -> 1987
1987 Player
    The paramedics are here. They've taken over. They're not talking to each other.
    -> 1988
1988 delay 4
    -> 1989
1989 Player
    She's gone, Bill. Twenty minutes. She didn't have twenty minutes.
    -> 1990
1990 set lost_jasmine true
    -> 1991
1991 Bill
    I'm coming back in. Don't look at him when they walk him past.
    ---
    It was him, Sarah. Not you, not the window. Him.
    -> 1992
1992 Bill
    Go home. I'll do the statements. I'm good at statements. Tonight I wish I wasn't.
    -> 1121
2000 Bill
    Sarah, Jeremy's car is at the ramp. He went in ahead of us.
    ---
    And Derek knows we're coming. Green served him across his own bar at two. He's had all day to get ready. I've texted Green; he's twenty minutes out.
    -> 2001, 2002
2001 Player
    Wait for Green, Bill. Twenty minutes.
    -> 2003
2002 Player
    Go. I'm right behind you.
    -> 2004
2003 Bill
    Jeremy's shouting in there. I don't have twenty minutes. I'm going in first. Stay on the ramp till I call.
    -> 2005
2004 Bill
    Stay behind me, then. Not beside. Behind.
    -> 2005
2005 delay 3
    -> 2006
2006 Bill
    EMPTY:5
    -> 2007
2007 Bill
    He's running for the water. I'm on him. He has something in his hand.
    -> 2008
2008 Player
    Jasmine is here, tied up but breathing. Jeremy is drugged, awake. Bill, wait for me.
    -> 2009
2009 Bill
    EMPTY:8
    -> 2010
2010 delay 4
    -> 2011
2011 Player
    Bill?
    -> 2012
2012 delay 4
    -> 2013
2013 Player
    Bill, answer me.
    -> 2014
2014 Player
    Green's men found you at the end of the dock. Derek was in the water, holding the ladder, the knife still in his hand.
    -> 2015
2015 Player
    They worked on you on the boards for half an hour. I held your keychain the whole time.
    -> 2016
2016 set lost_bill true
    -> 2017
2017 Player
    Green has him. Jasmine and Jeremy are in the ambulance. You'd want to know that first.
    -> 1121
1103 Bill
    The FBI van just pulled up behind the fish market. Eight of them. Vests.
    ---
    They want us to hold. They go in in two minutes.
    -> 1104
1104 delay 4
    -> 1105
1105 Bill
    They're in. Shouting. Sarah, they've got him on the floor.
    ---
    Jasmine is alive. She's alive. Jeremy too. He's screaming Derek's name.
    -> 1106
1106 Player
    Thank God.
    -> 1955
1955 Bill
    Morrow is kneeling next to Jasmine. She's given her own jacket.
    -> 1956
1956 Player
    Is Derek saying anything?
    -> 1957
1957 Bill
    He asked the agent sitting on him if she'd like a drink. On the house.
    ---
    Nobody laughed.
    -> 1958
1958 Player
    Get me in there, Bill. I want him to see my face.
    -> 1959
1959 Bill
    Morrow says five minutes. Then he's theirs.
    -> 1107
1107 go
    -> 1120
1110 Bill
    It's just us. Okay. On three.
    ---
    One.
    -> 1111
1111 delay 3
    -> 1112
1112 Bill
    EMPTY:5
    -> 1113
1113 Bill
    He ran. Back door. I'm after him, he's heading for the water.
    -> 1114
1114 Player
    I've got Jasmine. She's tied up but breathing. Jeremy is here, drugged.
    -> 1115
1115 Bill
    Got him. On the dock. He swung at me with a bottle. I didn't drink from it, for the record.
    ---
    He's cuffed. With my belt. Call whoever you want now.
    -> 1960
1960 Player
    Jasmine is asking for her mother. She keeps asking if it's Thursday.
    -> 1961
1961 Bill
    Tell her Thursdays are over. Tell her I said so.
    -> 1962
1962 Player
    Jeremy's awake. He's looking at Derek like he's seen him every day of his life.
    -> 1998
# Who called Green: Morrow when Sarah asked her to, Bill otherwise.
1998 check green_woken
    -> 1999, 1963
1999 Bill
    He has. Tell him he can stop looking now.
    ---
    Sirens. That's Green. Your FBI woman got him out of bed after all.
    -> 1993
1963 Bill
    He has. Tell him he can stop looking now.
    ---
    Sirens. Green is coming. I called him myself.
    -> 1993
1993 check police_called
    -> 1107, 1994
1994 check anchor_keys
    -> 1107, 1995
1995 set derek_walks true
    -> 1107
1120 Bill
    Sarah. We did it.
    ---
    Go home. Sleep. I'll do the statements, I'm good at statements.
    -> 1121
1121 topic "Jeremy - cons" "5-5 Awake"

# ---- Day 5. After the statements.
1140 Bill label="5-11 Statements"
    Eleven pages of statement. I spelled "cellar" three different ways.
    -> 1141
1141 Bill
    Derek asked to see me before they took him to county. I went. I don't know why.
    ---
    He said "you were the only one who never asked me for anything, Bill." Then he asked me for a cigarette.
    -> 1142, 1143
1142 Player rep=+1
    Did you give him one?
    -> 1144
1143 Player
    You shouldn't have gone.
    -> 1145
1144 Bill
    I don't smoke. I gave him a mint. He hated it. Small victories.
    -> 1151
1151 Bill
    Then he talked. Like a man explaining the rules of a game to a new player.
    -> 1152
1152 Bill
    Michelle took their daughter and left the winter Regina vanished. She never sent him a photo. Not one.
    ---
    After that, every girl who poured his drinks was getting ready to leave him too. In his head.
    -> 1153
1153 Player
    So he made them stay.
    -> 1154
1154 Bill
    His words: "I let them stay." The dice were his count of who owed him. One for the first who tried to go.
    -> 1155
1155 Player
    Regina.
    -> 1156
1156 Bill
    And nobody looked. So he stopped counting out loud. Fiona's die, Hanna's, he gave them as presents and kept the girls.
    -> 1157
1157 Bill
    Suzan was one again. Starting over where we'd see it. Your dad said that before any of us.
    -> 1158, 1953
1953 Player
    Did anyone ever find his wife?
    -> 1159
1158 Player
    And Michelle?
    -> 1159
1159 Bill
    Morrow found her, three states away. She left because she found a bone die in the baby's crib.
    ---
    She thought it was a toy. Then she didn't.
    -> 1162
1162 Player
    Bill. Are you okay?
    -> 1163
1163 Bill
    No. But I'm sober and I'm tired, and for once they feel like the same thing.
    -> 1146
1145 Bill
    Probably not. But now I've seen his face when it's not smiling. That helps me sleep, oddly.
    -> 1151
1146 repcheck Bill > 1
    -> 1147, 1148
1147 Bill
    About the marina. I meant it, Sarah. I'm not going to push. But I meant it.
    ---
    Whatever you decide this morning, I'll still be the guy with the keychain. Call when you want.
    -> 1149
1148 Bill
    About the marina. You were right. We were scared. I'm glad we're still us.
    ---
    Whatever you decide this morning, I'll still be the guy with the keychain. Call when you want.
    -> 1149
1149 Bill
    Forty-five days, by the way. I counted this morning. First time I counted without wanting a drink.
    -> 1996
1996 check lost_jasmine
    -> 1997, 1150
1997 topic "Sara_Richard" "5-14 The news"
1150 topic "Sara_Richard" "5-12 Morning after"

# ---- Notification dialogs.
1653 Bill label="1-20 Keychain" stop
    Forty-one days. They gave me another keychain. I have nowhere to put it.
    ---
    I'm putting it on your old desk key. Don't ask.
1658 Bill label="2-20 Pancakes" stop
    Remember the pancake place by the precinct? It closed.
    ---
    I stood outside like a widower. The new place sells vape juice.
1665 Bill label="2-23 Plant" stop
    I bought a plant. For the office. Its name is Detective.
    ---
    Detective is already dying. I think it's the lighting.
1670 Bill label="3-20 Rain" stop
    It's raining on the marina. All the boats are talking to each other.
    ---
    You used to say it sounds like applause. It does.
1677 Bill label="3-21 Old case" stop
    Found my old notebook from the academy. You drew a cat on every page.
    ---
    I kept it. Obviously.

# ---- Day 4, noon. Sarah will not wait for the warrant; Bill keeps the street.
1900 Bill label="4-15 The cellar"
    Green called me. He says you hung up on him. He says if I go with you, he'll have my license.
    ---
    I'm parked behind the Anchor. Where are you?
    -> 1901
1901 Player
    Across the street. Mrs. Jenkins is watching from her step stool.
    -> 1902
1902 Bill
    Derek's van is gone. The back door has a new lock. The cellar window doesn't.
    -> 1903
1903 Player
    I'll go through the window. You watch the street.
    -> 1904
1904 Bill
    Through the window in your good coat. Fine. Two honks if anyone comes. Like at Harper's.
    -> 1905
1905 delay 3
    -> 1906
1906 Player
    I'm in. It's dark. It smells of bleach.
    -> 1907
1907 Bill
    Talk to me. Keep typing.
    -> 1908
1908 Player
    A mattress. A bucket. A space heater. It's still warm.
    -> 1909
1909 Bill
    Warm. She was there this morning.
    -> 1910
1910 Player
    Something under the stairs. A red die.
    -> 1911
1911 Bill
    Jasmine's. Her mother said red. Don't touch it. Photograph it and get out.
    -> 1912
1912 Player
    There's a second door, bolted from this side. It goes toward the water.
    -> 1913
1913 Bill
    EMPTY:3
    -> 1914
1914 Bill
    The van. Coming up the street. Sarah, out. Now.
    -> 1915
1915 delay 3
    -> 1916
1916 Player
    I'm out. I'm in your car. My knees are shaking.
    -> 1917
1917 Bill
    He parked. He went in the front. He's putting the chairs up. He didn't look at the window.
    -> 1918
1918 Bill
    We can't use any of it. We broke in. A lawyer throws out the die, and us with it.
    -> 1919
1919 Player
    But now we know she's alive. And that he moves her.
    -> 1920
1920 Bill
    And I'm calling Green. I'll tell him I got a tip. He'll know I'm lying. He'll put a car on the bar anyway.
    -> 1921
1921 topic "general_chat" "4-7 Closed tonight"
