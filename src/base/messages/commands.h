// Messages of the commands layer: MSG(ID, speech, braille, screen, bell, voice).

// The data check.
MSG(MSG_CHECKING, "ﾁｪｯｸﾁｭｰ", "ﾁｪｯｸﾁｭｰ", "チェック中", Bell::none, Voice::plain)
MSG(MSG_CHECK_STOPPED, "ﾁｪ'ｯｸ ﾁｭ'ｰｼ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_CHECK_DONE, "ﾁｪ'ｯｸ ｼｭｰﾘｮｰ", "ﾁｪｯｸ ｼｭｰﾘｮｰ", "チェック終了", Bell::none, Voice::plain)

// The display forms.
MSG(MSG_BRAILLE_VIEW, "ﾃﾝｼﾞ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_ENGLISH_KANA_VIEW, "ｴｲｶﾅ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_KANA_VIEW, "ｶﾅ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_KATAKANA_VIEW, "ﾊﾝｶｸ ｶﾀｶ'ﾅ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_NABCC_VIEW, "ﾅ'ﾋﾞｯｸ", nullptr, nullptr, Bell::none, Voice::plain)
// The argument: on or off as spoken (on_off).
MSG(MSG_GRADE2_MODE, "ﾆ'ｷｭｰ ﾃﾝｼﾞﾓ'ｰﾄﾞ%s", nullptr, nullptr, Bell::none, Voice::plain)

// Editing.
MSG(MSG_DELETED, "ｻ'ｸｼﾞｮ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_INSERT_MODE, "ｿｰﾆｭｰ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_OVERWRITE_MODE, "ｳﾜｶﾞｷ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_LINE_SPLIT, "ｷﾞｮｰ ﾌﾞ'ﾝｶﾂ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_LEFT_DELETED, "ﾋﾀﾞﾘｻ'ｸｼﾞｮ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_RIGHT_DELETED, "ﾐｷﾞｻ'ｸｼﾞｮ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_WORD_DELETED, "ﾀﾝｺﾞｻ'ｸｼﾞｮ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_LINE_DELETED, "ｷﾞｮｰｻ'ｸｼﾞｮ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_LINE_INSERTED, "ｿｰﾆｭｰ", nullptr, nullptr, Bell::none, Voice::plain)

// The line and cell memories and the key macro.
MSG(MSG_LINE_KEPT, "ｷﾞｮ'ｰｦ ｷｵｸ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_NOTHING_TO_RESTORE, "ﾌｯｶﾂ ﾃﾞｷﾏｾ*ﾝ", "ﾌｯｶﾂ ﾃﾞｷﾏｾﾝ", nullptr, Bell::none, Voice::plain)
MSG(MSG_LINE_RESTORED, "ﾌｯｶﾂ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_NO_LINES_KEPT, "ｷｵｸ ｷﾞｮｰｶﾞ ｱﾘﾏｾﾝ", "ｷｵｸ ｷﾞｮｰｶﾞ ｱﾘﾏｾﾝ", "記憶行データがありません", Bell::none,
    Voice::plain)
MSG(MSG_ASK_CLEAR_LINES, "ｷﾞｮ'ｰ ｷｵｸﾊﾞ'ｯﾌｧｦ ｸﾘ'ｱｰ ｼﾏ*ｽｶ? YN", "ｷﾞｮｰ ﾊﾞｯﾌｧｦ ｸﾘｱｰ? YN",
    "行記憶バッファをクリアしますか ?", Bell::none, Voice::plain)
MSG(MSG_LINE_COPIED, "ｷﾞｮｰﾌｸ'ｼｬ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_CHAR_RESTORED, "ﾓ'ｼﾞﾌｯｶﾂ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_ASK_CLEAR_CHARS, "ﾓ'ｼﾞ ｷｵｸﾊﾞ'ｯﾌｧｦ ｸﾘｱｰ ｼﾏ*ｽｶ? YN", "ﾓｼﾞ ﾊﾞｯﾌｧｦ ｸﾘｱｰ? YN",
    "削除文字記憶バッファをクリアしますか ?", Bell::none, Voice::plain)
MSG(MSG_MACRO_RECORDING, "ﾏｸﾛｾ'ｯﾃｰ ｶｲｼ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_MACRO_STOPPED, "ﾏｸﾛｾ'ｯﾃｰ ﾁｭｰｼ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_MACRO_SET, "ﾏｸﾛｾ'ｯﾃｰ ｼｭｰﾘｮｰ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_MACRO, "ﾏｸﾛ", nullptr, nullptr, Bell::none, Voice::plain)

// The kana display menu.
MSG(MSG_KANA_MENU, "ｶﾅｹ'ｰｼｷ,1ｽﾐｼﾞﾃ'ﾝｼﾞ,2ｽﾐｼﾞ,3ﾜ'ｴｰ ｺﾝｻﾞｲ,4ﾜ'ｴｰ ｺﾝｻﾞｲｽ'ﾐｼﾞ,5ﾀﾞｸﾃﾝ ﾋｮｰｼﾞ ﾍ'ﾝｺｰ",
    "ﾋｮｰｼﾞ ｹｰｼｷ ﾍﾝｺｰ 1ｶﾗ 5", "かな表示 1:墨字点字混在 2:墨字表示 3:和英混在 4:和英墨字 5:濁点表示変更 .. ? ",
    Bell::none, Voice::plain)

// The ESC menu.
MSG(MSG_ESC_MENU, "ｴｽｹ'ｰ'ﾌﾟ", "ｴｽｹｰﾌﾟ OSRWKPMXQE",
    "S)保管 O)新規 R)差込 W)書出 K)ｶﾅ書出 X)行変換 M)目録 E)MS-DOS P)印刷 Q)終了 ? ", Bell::none, Voice::plain)
MSG(MSG_ESC_MENU_KEYS,
    "ｼﾝｷ'ﾍﾝｼｭｰ O~ ﾎｶﾝ S~ ｻｼｺﾐ R~ ｶｷﾀﾞｼ W~ ｶﾅ ｶｷﾀﾞｼ K~ﾓｸﾛｸ M~ｼｭｰﾘｮｰ Q~ ｷﾞｮｰｽｰ ﾍﾝｶﾝ X~ ｴﾑｴｽﾄﾞｽ ｺﾏﾝﾄﾞ E",
    nullptr, nullptr, Bell::none, Voice::plain)
// Back in the editing screen after a menu.
MSG(MSG_EDITING, "ﾍﾝｼｭｰ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_ASK_END, "ｼｭｰﾘｮｰ ｼﾏ*ｽｶ? YN", "ｼｭｰﾘｮｰｼﾏｽｶ? YN", "編集を終了しますか", Bell::none, Voice::plain)
