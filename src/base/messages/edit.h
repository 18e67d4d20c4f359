// Messages of the edit layer: MSG(ID, speech, braille, screen, bell, voice).
MSG(MSG_ONLY_ON_PAGE_LINE, "ﾍﾟｰｼﾞｷﾞｮ'ｰﾃﾞ ﾉ*ﾐ ﾕｰｺｰﾃﾞ*ｽ", "ﾍﾟｰｼﾞ ｷﾞｮｰﾃﾞ ﾉﾐ ﾕｰｺｰ", "頁行でのみ有効です", Bell::three,
    Voice::plain)
MSG(MSG_NO_PAGE_NUMBER, "ﾍﾟｰｼﾞﾊﾞ'ﾝｺﾞｰｶﾞ ﾐﾂｶﾘﾏｾ*ﾝ", "ﾍﾟｰｼﾞ ﾊﾞﾝｺﾞｰｶﾞ ﾐﾂｶﾘﾏｾﾝ",
    "自動頁番号付する数値が見つかりません", Bell::three, Voice::plain)
MSG(MSG_LINES_NOT_CONVERTED, "ｾｲｼﾞｮｰﾆ ﾍﾝｶﾝ ﾃﾞｷﾏｾﾝﾃﾞｼﾀ", "ﾍﾝｶﾝ ﾃﾞｷﾏｾﾝﾃﾞｼﾀ", "正常に変換できませんでした。",
    Bell::none, Voice::plain)
MSG(MSG_LINES_CONVERTED, "ﾍﾝｶﾝ ｼｭｰﾘｮｰ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_PAGE_LINE_NO_ENTRY, "ﾍﾟｰｼﾞ'ｷﾞｮｰﾆﾜ ﾆｭｰﾘｮｸ ﾃﾞｷﾏｾ*ﾝ", "ﾍﾟｰｼﾞｷﾞｮｰ ﾆｭｰﾘｮｸ ﾌｶ", "頁行には入力できません",
    Bell::three, Voice::plain)
MSG(MSG_PAGE_LINE_NOT_DELETED, "ﾍﾟｰｼﾞ'ｷﾞｮｰ ｻ'ｸｼﾞｮ ﾃﾞｷﾏｾ*ﾝ", "ﾍﾟｰｼﾞｷﾞｮｰ ｻｸｼﾞｮ ﾌｶ", "頁行は削除できません",
    Bell::three, Voice::plain)
