// Messages of the app layer: MSG(ID, speech, braille, screen, bell, voice).
MSG(MSG_GREETING, "ﾃﾝｼﾞ ｴﾃﾞｨﾀ TAVO ﾊﾞｰｼﾞｮﾝ 1.59bL01", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_CANNOT_SAVE_PHRASES, "ﾀﾝｺﾞ ﾌｧｲﾙｦ ﾎｿﾞﾝ ﾃﾞｷﾏｾ*ﾝ", "ﾀﾝｺﾞ ﾌｧｲﾙ ﾎｿﾞﾝ ﾌｶ", "単語ファイル \"%s\" を保存できません",
    Bell::three, Voice::plain)
MSG(MSG_CONFIG_NOT_A_FILE, "ｾｯﾃｲ ﾌｧｲﾙｶﾞ ﾌｧｲﾙﾃﾞﾜ ｱﾘﾏｾ*ﾝ", "ｾｯﾃｲ ﾌｧｲﾙｶﾞ ﾌｧｲﾙﾃﾞﾜ ｱﾘﾏｾﾝ",
    "\"%s\" は通常のファイルではないので読みません", Bell::three, Voice::plain)
MSG(MSG_CONFIG_TOO_LARGE, "ｾｯﾃｲ ﾌｧｲﾙｶﾞ ｵｵｷｽｷﾞﾏ*ｽ", "ｾｯﾃｲ ﾌｧｲﾙｶﾞ ｵｵｷｽｷﾞﾏｽ", "\"%s\" は大きすぎるので読みません",
    Bell::three, Voice::plain)
MSG(MSG_CONFIG_LONG_LINE, "ｾｯﾃｲ ﾌｧｲﾙﾆ ﾅｶﾞｽｷﾞﾙ ｷﾞｮ'ｰｶﾞ ｱﾘﾏ*ｽ", "ｾｯﾃｲ ﾌｧｲﾙﾆ ﾅｶﾞｽｷﾞﾙ ｷﾞｮｰ",
    "\"%s\" の長すぎる行は読みません", Bell::three, Voice::plain)
// A sibling program's output file is there already (named; spelled before
// the speech form).
MSG(MSG_SIBLING_EXISTS, "ﾜ ｽﾃﾞﾆ ｱﾘﾏｽ", "%s ﾜ ｽﾃﾞﾆ ｱﾘﾏｽ", "\"%s\" はもうあります（置き換えるには --force）", Bell::three,
    Voice::plain)
