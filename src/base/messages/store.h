// Messages of the store layer: MSG(ID, speech, braille, screen, bell, voice).
MSG(MSG_LINES_OVERFLOW, "ｷﾞｮ'ｰｶﾞ ｱﾌﾚﾏ*ｼﾀ~~ ﾆｭｰﾘｮｸﾜ ﾃﾞｷﾏｾ*ﾝ Y", "ｷﾞｮｰｶﾞ ｱﾌﾚﾏｼﾀ ﾆｭｰﾘｮｸ ﾌｶ Y",
    "行があふれました。これ以上の入力はできません", Bell::three, Voice::plain)
MSG(MSG_NO_RECALL_ON_PAGE_LINE, "ﾍﾟｰｼﾞ'ｷﾞｮｰ ﾃﾞ ﾖﾋﾞﾀﾞｼﾜ ﾃﾞｷﾏｾ*ﾝ", "ﾍﾟｰｼﾞｷﾞｮｰﾃﾞ ﾖﾋﾞﾀﾞｼ ﾌｶ",
    "頁行での呼び出しはできません", Bell::none, Voice::plain)
