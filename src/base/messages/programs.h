// Messages of the programs layer: MSG(ID, speech, braille, screen, bell, voice).
// A program that is not there (its path is spelled before the speech form).
MSG(MSG_PROGRAM_NOT_FOUND, "ｶﾞﾐﾂｶﾘﾏｾ*ﾝ", "ﾐﾂｶﾘﾏｾﾝ  %s", "%s が見つかりません", Bell::none, Voice::plain)
// The command prompt: the command is spelled after it, its label drawn beside it.
MSG(MSG_PROMPT_FIELD, "ﾌﾟﾛﾝﾌﾟﾄ", "> %s", nullptr, Bell::none, Voice::plain)
// The terminal is handed to the command interpreter (the screen shows the
// interpreter's own).
MSG(MSG_TYPE_EXIT, "ﾓﾄﾞ'ﾙﾆﾜ EXIT", "ﾓﾄﾞﾙﾆﾜ EXIT", nullptr, Bell::none, Voice::plain)
MSG(MSG_ASK_SETUP, "ｶﾝｷｮｰ ｾｯﾃｲｦ ｼﾏｽｶ YN", "ｶﾝｷｮｰ ｾｯﾃｲｦ ｼﾏｽｶ YN", "環境設定を行いますか", Bell::none, Voice::plain)
// The set-up changed the definition file; the drive is the argument. The
// screen's line is written where the program ends, not on the comment line.
MSG(MSG_SETUP_DONE, "ｾｯﾃｰｼｭｰﾘｮｰ %s>TAVO ﾄ ｽﾙﾄ ｻｲｷﾄﾞｰ ｼﾏｽ", "ｾｯﾃｰ ｼｭｰﾘｮｰ", nullptr, Bell::none, Voice::plain)
MSG(MSG_MAKING_INDEX, "ﾓｸｼﾞｻ'ｸｾｲ", "ﾓｸｼﾞ ｻｸｾｲ", nullptr, Bell::none, Voice::plain)
MSG(MSG_WUM, "WUM", "WUM", nullptr, Bell::none, Voice::spelled)
MSG(MSG_BACK_TO_EDITING, "ﾍﾝｼｭｰ", nullptr, nullptr, Bell::none, Voice::plain)
