// Messages of the store layer: MSG(ID, speech, braille, screen, bell, voice).
MSG(MSG_LINES_OVERFLOW, "ｷﾞｮ'ｰｶﾞ ｱﾌﾚﾏ*ｼﾀ~~ ﾆｭｰﾘｮｸﾜ ﾃﾞｷﾏｾ*ﾝ Y", "ｷﾞｮｰｶﾞ ｱﾌﾚﾏｼﾀ ﾆｭｰﾘｮｸ ﾌｶ Y",
    "行があふれました。これ以上の入力はできません", Bell::three, Voice::plain)
