# Sarah's father, thirty years on the Kestel force, retired. Short sentences.
tab Father
tab_id 17

# ---- Day 1.
1 Father label="1-4 Dad"
    Your mother says I have to text you. So. Text.
    -> 2
2 Player
    Hi, Dad. "Pier Nine isn't the first"?
    -> 3
3 Father
    Not on the phone.
    -> 4, 5
4 Player
    Dad. Please. Not the mystery routine.
    -> 6
5 Player
    Okay. Sunday, then. In the garage.
    -> 7
6 Father
    It's not a routine. It's a habit. Phones get read.
    ---
    Sunday. Garage. Bring the good coffee, not the one your mother buys.
    -> 7
7 Father
    And Sarah. Check on your sister. She's not answering me.
    -> 8
8 topic "Sara-Lora" "1-5 Break-in"

# ---- Day 3.
122 Father label="3-7 Dad"
    Bill called me. Said you'd ask about the first one.
    -> 123
123 Player
    Who was the first, Dad?
    -> 124
124 Father
    Regina Moss. Three years ago. Nineteen. Worked at the Anchor.
    ---
    She went missing in January. I was on my last year. They gave it to Green.
    -> 125
125 Father
    Green wrote "runaway" on day two. I wrote "die in her apartment, on the table, showing one" in my notebook. Nobody asked for my notebook.
    -> 126
126 Player
    One. Suzan's die showed one too.
    -> 127
127 Father
    Then he's starting over. Or he's starting to show off.
    ---
    I'm sending you a page. I kept copies. Don't tell your mother I kept copies.
    -> 128
128 Father
    FILE:Notebook_Moss_page_14.jpg
    -> 129
129 Player
    Thank you, Dad.
    -> 130
130 Father
    Don't thank me. I should have pushed harder. I was tired. I wanted my pension.
    ---
    Be less tired than me.
    -> 140, 149
149 Player
    I will. I have to go, Dad.
    -> 160
# He keeps her one minute, for the man who bagged the first die.
160 Father
    One minute. Your mother is timing the fish. I have one minute.
    -> 161
161 Father
    Who caught Suzan Hale's case? Before you.
    -> 162
162 Player
    Green. He was on Pier Nine before I was.
    -> 163
163 Father
    Green was first into Regina's apartment too. Three years ago. He bagged the die. I watched him do it.
    ---
    It went missing from the evidence room the same week as my page. And he wrote "runaway" on the file the second day.
    -> 164, 170
170 Player
    You think Green took it?
    -> 165
164 Player
    Dad. Green is a good cop.
    -> 165
165 Father
    Maybe. Good cops drink at the Anchor on Thursdays too. He played cards at Derek's table for ten years.
    ---
    He was the one who told me to let it go.
    -> 166
166 Player
    He's been decent to me on this one.
    -> 167
167 Father
    Then let him be decent. And watch who he calls afterwards.
    ---
    I'm not saying it's him. I'm saying I never found out who it wasn't.
    -> 168
168 Player
    I'll watch.
    -> 169
169 Father
    Good. Go. Your mother is calling me to dinner. She made the fish again.
    ---
    Come by the garage after Sunday lunch. Bring the file. We'll read it together.
    -> 131
131 topic "Vudi_Vuve" "3-8 Old office"

# ---- Notification dialog.
311 Father label="2-22 Gutter" stop
    Fixed the gutter. Your mother says it was not broken.
    ---
    It was a little broken.

# Why he kept copies, and the one time he went to the Anchor.
140 Player
    Dad, why did you keep copies?
    -> 141
141 Father
    Her mother. She came to the station every Monday for a year. Brought a thermos of coffee for the desk.
    ---
    Nobody had the heart to tell her the file was closed. So I kept it open. In the garage. Under the radio.
    -> 142
142 Player
    Did you ever go to the Anchor?
    -> 143
143 Father
    Once. After Regina. Asked the owner some questions. Polite man. Gave me a beer I didn't drink.
    -> 144, 145
144 Player
    What did your gut say?
    -> 146
145 Player
    Did you write down his answers?
    -> 147
146 Father
    That he answered too well. Like he'd practiced.
    ---
    My gut was also retiring in four months. I didn't listen to it.
    -> 150
147 Father
    Page fifteen. Not on the phone. Come to the garage.
    ---
    He answered too well. Like he'd practiced.
    -> 150
150 Father
    And Sarah. The die in Regina's apartment. I didn't bag it. Green did.
    ---
    It went missing the same week as my page.
    -> 151
151 Player
    Somebody took them both.
    -> 152
152 Father
    Somebody who could walk into that building with a smile and a box of her things.
    -> 153
153 Player
    Dad. Who?
    -> 154
154 Father
    I told you. Not on the phone.
    -> 148
148 Father
    Go. Your mother is calling me to dinner. She made the fish again.
    -> 131
