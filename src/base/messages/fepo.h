// Messages of the fepo program: MSG(ID, speech, braille, screen, bell, voice).
MSG(MSG_FEPO_GREETING, "ｶﾝｷｮｰ ｾｯﾃｲ", nullptr, nullptr, Bell::none, Voice::plain)
// The keys of the form, on the comment line.
MSG(MSG_FEPO_GUIDE, "ﾔｼﾞﾙｼﾃﾞ ｺｳﾓｸﾄ ｱﾀｲｦ ｴﾗﾋﾞﾏｽ", "ｶﾝｷｮｰ ｾｯﾃｲ",
    "[↑][↓]:項目 [←][→][SPACE]:値 [ENTER]:数値 文字:その項目 [ESC]:終了", Bell::none, Voice::plain)
MSG(MSG_FEPO_ASK_SAVE, "ｾｯﾃｲｦ ｶｷｺﾐﾏｽｶ? ｴｽｹ'ｰ'ﾌﾟ ﾓﾄﾞﾙ YN", "ｾｯﾃｲｦ ｶｷｺﾐﾏｽｶ YN", "設定を書き込みますか [ESC]戻る ",
    Bell::none, Voice::plain)
// The file named (spelled before the speech form).
MSG(MSG_FEPO_SAVED, "ﾆ ｶｷｺﾐﾏｼﾀ", "%s ﾆ ｶｷｺﾐﾏｼﾀ", "\"%s\" に書き込みました", Bell::two, Voice::plain)
MSG(MSG_FEPO_WRITE_FAILED, "ﾆ ｶｷｺﾒﾏｾﾝﾃﾞｼﾀ", "%s ﾆ ｶｷｺﾒﾏｾﾝ", "\"%s\" に書き込めませんでした", Bell::three, Voice::plain)
MSG(MSG_FEPO_CANNOT_EXPRESS, "ｺﾉ ｸﾐｱﾜｾﾜ ｶｹﾏｾ*ﾝ", "ｺﾉ ｸﾐｱﾜｾﾜ ｶｹﾏｾﾝ", "この組み合わせは定義ファイルに書けません",
    Bell::three, Voice::plain)
MSG(MSG_FEPO_NO_CHANGE, "ﾍﾝｺｰﾜ ｱﾘﾏｾ*ﾝ", "ﾍﾝｺｰﾜ ｱﾘﾏｾﾝ", "変更はありません", Bell::two, Voice::plain)
// A typed value outside the range (the range is the argument).
MSG(MSG_FEPO_OUT_OF_RANGE, "ﾊﾝｲｶﾞｲﾃﾞｽ %s", "ﾊﾝｲｶﾞｲ %s", "範囲は %s です", Bell::three, Voice::plain)
