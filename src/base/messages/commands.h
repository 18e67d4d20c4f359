// Messages of the commands layer: MSG(ID, speech, braille, screen, bell, voice).

// The data check.
MSG(MSG_CHECKING, "ﾁｪｯｸﾁｭｰ", "ﾁｪｯｸﾁｭｰ", "チェック中", Bell::none, Voice::plain)
MSG(MSG_CHECK_STOPPED, "ﾁｪ'ｯｸ ﾁｭ'ｰｼ", nullptr, nullptr, Bell::none, Voice::plain)
// A finding of the data check; the argument is where it is ("2 頁 5 行 12 桁").
MSG(MSG_CHECK_FOUND_RULE, "ｶｸﾆﾝ ｼﾃｸﾀﾞｻｲ %s", "ﾁｪｯｸ ｶｸﾆﾝ %s", "確かめてください：%s", Bell::none, Voice::plain)
MSG(MSG_CHECK_FOUND_WRAP, "ﾏｴﾉ ｷﾞｮｰﾆ ﾊｲﾙ ｺﾞﾃﾞｽ %s", "ﾏｴﾉ ｷﾞｮｰﾆ ﾊｲﾙ %s", "前の行に入る語です：%s", Bell::none,
    Voice::plain)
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

// The mode menus.
MSG(MSG_MODE_MENU_1, "ﾓ'ｰﾄﾞ 1", "ﾓｰﾄﾞ 1  XRMKGBFJOEP 4 1 # / -",
    "X)font Reverse Masu Kana GyouNo Backup Keytype F) J) O) E) 4) 1)=1ﾉﾃﾝ .. ? ", Bell::none, Voice::plain)
MSG(MSG_MODE_MENU_1_KEYS,
    "ﾌｫﾝﾄ ﾍﾝｺｰ X~ ﾄｯ ｵｳﾒﾝ ｷﾘｶｴ R~ ﾏｽ ﾋｮｰｼﾞ M~ ｶﾅﾋｮｰｼﾞ ｷﾘｶｴ K~ｷﾞｮｰﾊﾞﾝｺﾞｰ ﾋｮｰｼﾞ G~ ﾊﾞｯｸｱｯﾌﾟ B~ "
    "1ﾉ ﾃﾝﾉ ｷｰｼﾃｰ F J O E 4 1~ﾎｿﾞﾝ ｶｸﾆﾝ #~ ﾌﾟﾛﾌｧｲﾙ P",
    nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_MODE_MENU_2, "ﾓ'ｰﾄﾞ 2", "ﾓｰﾄﾞ 2  WCBSPGAVTRUJK 7 2 @:",
    "WordLap Click Beep Space Page Guide Alarm Voice Tab R)Only U)line J)B.Note ? ", Bell::none, Voice::plain)
MSG(MSG_MODE_MENU_2_KEYS,
    "ﾜｰﾄﾞﾗｯﾌﾟW~ ｸﾘｯｸ C~ ｹｰｺｸｲﾁ ﾆｭｰﾘｮｸ B~ ﾜｰﾄﾞﾗｯﾌﾟｼﾞﾉ ﾏｽｱｹﾉ ｶｽﾞ S~ ﾍﾟｰｼﾞｼｮﾘ P~ ｶﾞｲﾄﾞ ﾋｮｰｼﾞ G~ "
    "ｱﾗｰﾑｵﾝ A~ ｵﾝｾｰ ｿｳﾁ V~  ﾀﾌﾞｲﾁ T~ ﾘｰﾄﾞ ｵﾝﾘｰ R~ ｱﾝﾀﾞｰ ﾗｲﾝ U~ ﾌﾞﾚｰﾙ ﾉｰﾄ ｺﾏﾝﾄﾞ J~ ﾋﾟﾝ ｶｰｿﾙ 7~ "
    "ｼﾞｽ ｶﾅﾊｲﾚﾂ K",
    nullptr, nullptr, Bell::none, Voice::plain)
// A setting that is on or off: one message each way where the forms say it
// in words of their own; a spoken one takes on_off() as its argument.
MSG(MSG_BACKUP_ON, "ﾊﾞｯｸｱ'ｯﾌﾟｦ ﾂｸﾘﾏ'ｽ", "ﾊﾞｯｸｱｯﾌﾟｦ ﾂｸﾘﾏｽ", "バックアップファイルを作ります", Bell::none,
    Voice::plain)
MSG(MSG_BACKUP_OFF, "ﾊﾞｯｸｱ'ｯﾌﾟｦ ﾂｸﾘﾏｾ'ﾝ", "ﾊﾞｯｸｱｯﾌﾟｦ ﾂｸﾘﾏｾﾝ", "バックアップファイルを作りません", Bell::none,
    Voice::plain)
MSG(MSG_ASK_OVERWRITE_ON, "ｳﾜｶﾞｷ ﾄｲｱﾜｾ ｵ'ﾝ", "ｳﾜｶﾞｷ ﾄｲｱﾜｾ ｵﾝ", "保管時上書きの問い合わせを行ないます", Bell::none,
    Voice::plain)
MSG(MSG_ASK_OVERWRITE_OFF, "ｳﾜｶﾞｷ ﾄｲｱﾜｾ ｵ'ﾌ", "ｳﾜｶﾞｷ ﾄｲｱﾜｾ ｵﾌ", "保管時上書きの問い合わせを行ないません",
    Bell::none, Voice::plain)
MSG(MSG_LONG_VOWEL_CHECK, "ﾁｮｰｵﾝ ﾁｪｯｸ %s", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_U_CHECK, "ｳ ﾁｪｯｸ %s", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_PROFILE_ON, "ﾌﾟﾛﾌｧｲﾙ ｻｸｾｰ ｵ'ﾝ", "ﾌﾟﾛﾌｧｲﾙ ｻｸｾｰ ｵﾝ", "プロファイルの作成を行ないます", Bell::none,
    Voice::plain)
MSG(MSG_PROFILE_OFF, "ﾌﾟﾛﾌｧｲﾙ ｻｸｾｰ ｵ'ﾌ", "ﾌﾟﾛﾌｧｲﾙ ｻｸｾｰ ｵﾌ", "プロファイルの作成を行ないません", Bell::none,
    Voice::plain)
MSG(MSG_PAGE_LINES_ON, "ﾍﾟ'ｰｼﾞ ｼｮ'ﾘｦ ｼﾏ'ｽ", "ﾍﾟｰｼﾞ ｼｮﾘｦ ｼﾏｽ", "頁行の処理を行ないます", Bell::none, Voice::plain)
MSG(MSG_PAGE_LINES_OFF, "ﾍﾟ'ｰｼﾞ ｼｮ'ﾘｦ ｼﾏｾ'ﾝ", "ﾍﾟｰｼﾞ ｼｮﾘｦ ｼﾏｾﾝ", "頁行の処理を行ないません", Bell::none,
    Voice::plain)
MSG(MSG_CLICK, "ｸﾘ'ｯｸ %s", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_ONE_SPACE_AFTER_STOP, "ﾏﾙﾉ ｱ'ﾄﾉ ｽﾍﾟ'ｰｽｦ 1", "ﾏﾙﾉ ｱﾄﾉ ｽﾍﾟｰｽｦ 1",
    "ワードラップ時に【。】の後のスペースを１つにします", Bell::none, Voice::plain)
MSG(MSG_TWO_SPACES_AFTER_STOP, "ﾏﾙﾉ ｱ'ﾄﾉ ｽﾍﾟ'ｰｽｦ 2", "ﾏﾙﾉ ｱﾄﾉ ｽﾍﾟｰｽｦ 2",
    "ワードラップ時に【。】の後のスペースを２つにします", Bell::none, Voice::plain)
MSG(MSG_KANA_GUIDE, "ｶﾞｲﾄﾞ %s", nullptr, nullptr, Bell::none, Voice::plain)

// The mode toggles.
MSG(MSG_WORD_WRAP_ON, "ﾜｰﾄﾞﾗ'ｯﾌﾟ ｵ'ﾝ", "ﾜｰﾄﾞﾗｯﾌﾟ ｵﾝ", "ワードラップをします", Bell::none, Voice::plain)
MSG(MSG_WORD_WRAP_OFF, "ﾜｰﾄﾞﾗ'ｯﾌﾟ ｵ'ﾌ", "ﾜｰﾄﾞﾗｯﾌﾟ ｵﾌ", "ワードラップをしません", Bell::none, Voice::plain)
MSG(MSG_READ_ONLY, "ﾘｰﾄﾞｵ'ﾝﾘｰ", "ﾘｰﾄﾞ ｵﾝﾘｰ", "ファイルをリードオンリーにしました。", Bell::none, Voice::plain)
MSG(MSG_SAVE_ALLOWED, "ﾎｶﾝ ｶﾉｰ", "ﾎｶﾝ ｶﾉｰ", "ファイルを保管可能にしました。", Bell::none, Voice::plain)
// The buzzer rings whichever way it is set, so that it is heard to work.
MSG(MSG_BUZZER_ON, "ﾌﾞ'ｻﾞｰ ｵ'ﾝ", "ﾌﾞｻﾞｰ ｵﾝ", "ブザーを鳴らします", Bell::one, Voice::plain)
MSG(MSG_BUZZER_OFF, "ﾌﾞ'ｻﾞｰ ｵ'ﾌ", "ﾌﾞｻﾞｰ ｵﾌ", "ブザーを鳴らしません", Bell::one, Voice::plain)
MSG(MSG_RAISED_VIEW, "ﾄﾂﾒﾝ ﾋｮ'ｰｼﾞ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_SUNKEN_VIEW, "ｵｰﾒﾝ ﾋｮ'ｰｼﾞ", nullptr, nullptr, Bell::none, Voice::plain)
// The argument: the rows of the screen.
MSG(MSG_SCREEN_ROWS, "%dｷﾞｮｰｶﾞ'ﾒﾝ", nullptr, nullptr, Bell::none, Voice::plain)

// Moving through the document.
MSG(MSG_SCREEN_END, "ｶﾞﾒﾝ'ﾏﾂ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_DOCUMENT_TOP, "ｾﾝﾄｰ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_DOCUMENT_END, "ｻｲｼｭｰ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_TAB_STOPS, "ﾀﾌﾞｲ'ﾁ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_TAB_RULER_ON, "ﾀ'ﾌﾞ ｵ'ﾝ", "ﾀﾌﾞ ｵﾝ", nullptr, Bell::none, Voice::plain)
MSG(MSG_TAB_RULER_OFF, "ﾀ'ﾌﾞ ｵ'ﾌ", "ﾀﾌﾞ ｵﾌ", nullptr, Bell::none, Voice::plain)
// The argument: the page or line number typed.
MSG(MSG_MOVED_TO_PAGE, "%s'ﾆ ｲﾄﾞｰ ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_MOVED_TO_LINE, "%s'ﾆ ｲﾄﾞｰ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_LINE_NUMBERS, "ｷﾞｮｰﾊﾞ'ﾝｺﾞｰ %s", nullptr, nullptr, Bell::none, Voice::plain)

// Reading a range aloud.
MSG(MSG_READING_STOPPED, "ﾖﾐｱｹﾞﾁｭｰｼ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_READING_DONE, "ﾖﾐｱｹﾞｼｭｰﾘｮｰ", nullptr, nullptr, Bell::none, Voice::plain)

// The speech settings.
MSG(MSG_SPEECH_DEVICE_MENU, "ｵﾝｾｰﾓ'ｰﾄﾞ 0 ｵ'ﾌ 1 VSS 2 YLV 3 VSU 4 AOK 5 ｵﾄｼﾞﾛｰ 6 ｼｬﾍﾞﾘﾝﾎﾞｰ 7 BRPC",
    "ｵﾝｾｲ 0 ｵﾌ  1ｶﾗ 7 ｵﾝ", "音声装置 0:OFF 1:VSS 2:YL･NTT(prn) 3:VSU 4:AOK 5:OTOJIRO 6:NTT(bord) 7:BRPC ? ",
    Bell::none, Voice::plain)
// The device chosen, in the order of the menu.
MSG(MSG_DEVICE_VSS, "VSS", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_DEVICE_YLV, "YLV", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_DEVICE_VSU, "VSU", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_DEVICE_AOK, "AOK", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_DEVICE_OTOJIRO, "ｵﾄｼﾞﾛｰ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_DEVICE_SHABERINBO, "ｼｬﾍﾞﾘﾝﾎﾞｰ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_DEVICE_BRPC, "BRPC", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_CHAR_LINE_READING_ON, "ﾓｼﾞ~ｷﾞｮｰﾖ'ﾐｱｹﾞ ｵ'ﾝ", "ﾓｼﾞ ｷﾞｮｰﾖﾐｱｹﾞ ｵﾝ", nullptr, Bell::none, Voice::plain)
MSG(MSG_CHAR_LINE_READING_OFF, "ﾓｼﾞ~ｷﾞｮｰﾖ'ﾐｱｹﾞ ｵ'ﾌ", "ﾓｼﾞ ｷﾞｮｰﾖﾐｱｹﾞ ｵﾌ", nullptr, Bell::none, Voice::plain)
MSG(MSG_BREATH_PAUSES, "ｲｷ'ﾂｷﾞ%s", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_SKIP_READING, "ﾖﾐ ﾄﾊﾞｼ %s", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_READ_AS_TYPED, "ﾓ'ｼﾞ~ﾄﾞｰｼﾞﾖ'ﾐｱｹﾞ%s", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_PAGE_LINES_READ, "ﾍﾟ'ｰｼﾞｷﾞｮｰ ﾖﾑ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_PAGE_LINES_NOT_READ, "ﾍﾟ'ｰｼﾞｷﾞｮｰ ﾖﾏ*ﾅｲ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_READING_MODE_MENU, "ﾖﾐｱｹﾞ ﾓ'ｰﾄﾞ 1 ﾃﾝﾖﾐ 2 ｶﾅﾃﾝﾖﾐ 3 ｶﾅﾖﾐ", "ﾖﾐｱｹﾞ ﾓｰﾄﾞ 1 ﾃﾝ 2 ｶﾅﾃﾝ 3 ｶﾅ",
    "読上モード 1:点読み 2:かな点読み 3:かな読み ? ", Bell::none, Voice::plain)
MSG(MSG_READ_BRAILLE, "ﾃﾝﾖﾐ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_READ_KANA_BRAILLE, "ｶﾅﾃﾝﾖﾐ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_READ_KANA, "ｶﾅﾖﾐ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_SPEED_MENU, "ﾊｯｾｲ ｽﾋﾟ'ｰﾄﾞ 1'ｶﾗ  5", "ﾊｯｾｲ ｽﾋﾟｰﾄﾞ 1ｶﾗ 5", "発声スピードを入れて下さい ? ", Bell::none,
    Voice::plain)
// The argument: the speed chosen.
MSG(MSG_SPEED, "ｽﾋﾟｰﾄﾞ %s", nullptr, nullptr, Bell::none, Voice::plain)

// Search, replace and copy-string. A string is asked for by its kind: the
// spoken argument "ｹﾝｻｸ  ", "ﾁｶﾝ  " or "ﾌｸｼｬ  ", the shown one "検索" or "置換".
MSG(MSG_ASK_STRING, "%sﾓｼﾞ", "%sﾓｼﾞ", "%s文字列：", Bell::none, Voice::plain)
MSG(MSG_ASK_COPY_STRING, "ﾌｸｼｬ*ｾﾝﾀｸ", "ﾌｸｼｬ ﾓｼﾞ", "複写文字列：", Bell::none, Voice::plain)
MSG(MSG_NOTHING_TO_TAKE, "ﾄﾘｺﾐ ﾃﾞｷﾏｾﾝ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_STRING_TAKEN, "ｹﾝｻｸ", "ﾄﾘｺﾐ", "検索文字列：", Bell::none, Voice::plain)
MSG(MSG_STRING_NOT_FOUND, "ﾓ'ｼﾞｶﾞ ﾐﾂｶﾘﾏｾ*ﾝ", "ﾓｼﾞｶﾞ ﾐﾂｶﾘﾏｾﾝ", "文字列が見つかりません", Bell::none, Voice::plain)
// The argument: the kind of line, spoken "ｸｰﾊｸ ｷﾞｮｰ", "ﾌﾞﾝﾄｰ" or "ﾀｲﾄﾙ", shown
// "空行", "文頭" or "タイトル".
MSG(MSG_LINE_NOT_FOUND, "%sｶﾞ ﾐﾂｶﾘﾏｾ*ﾝ", "%sｶﾞ ﾐﾂｶﾘﾏｾﾝ", "%sが見つかりません", Bell::none, Voice::plain)
MSG(MSG_REPLACE, "ﾁｶﾝ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_REPLACE_NOT_EDITABLE, "ﾍﾝｼｭｰ ﾌｶ ﾁｶﾝﾃﾞｷﾏｾ*ﾝ", "ﾍﾝｼｭｰ ﾌｶ ﾁｶﾝ ﾌｶ", "編集不可、置換できません。", Bell::none,
    Voice::plain)
MSG(MSG_REPLACE_WITHOUT_WRAP, "ﾜｰﾄﾞﾗ'ｯﾌﾟ ｵ'ﾌﾃﾞﾜ ﾁｶﾝﾃﾞｷﾏｾ*ﾝ", "ﾜｰﾄﾞﾗｯﾌﾟ ｵﾌ ﾁｶﾝ ﾌｶ",
    "ワードラップ OFF では置換できません。", Bell::none, Voice::plain)
MSG(MSG_ASK_REPLACE_ALL, "ｾﾞ'ﾝﾌﾞ ﾁｶﾝｼﾏ*ｽｶ? YN", "ｲﾁﾄﾞﾆ ﾁｶﾝｼﾏｽｶ? YN", "全部一度に置換しますか ? ", Bell::none,
    Voice::plain)
MSG(MSG_ASK_REPLACE_HERE, "ﾁｶﾝ ｼﾏ*ｽｶ? YN", "ﾁｶﾝ ｼﾏｽｶ? YN", "置換しますか ? [Y/N] ", Bell::none, Voice::plain)
// The argument: the number of replacements, right-aligned in five places.
MSG(MSG_REPLACED, "%sｺ ﾁｶﾝ ｼﾏ*ｼﾀ", "%sｺ ﾁｶﾝ ｼﾏｼﾀ", "%s 個の文字列を置換しました", Bell::none, Voice::plain)

// The follow level of kana input; the argument is the level's name
// (spoken "ｾﾞﾛ" for 0) and its digit as shown.
MSG(MSG_FOLLOW_LEVEL, "ﾚﾍﾞﾙ %s ", "ﾚﾍﾞﾙ %s", "入力補助レベル %s", Bell::none, Voice::plain)

// The short phrases.
MSG(MSG_PHRASE_REGISTER, "ﾀﾝｺﾞ ﾄ'ｳﾛｸ", "ﾀﾝｺﾞ ﾄｳﾛｸ", "短文登録", Bell::none, Voice::plain)
MSG(MSG_PHRASE_SELECT, "ﾀﾝｺﾞ ｾ'ﾝﾀｸ", "ﾀﾝｺﾞ ｾﾝﾀｸ", "短文呼出", Bell::none, Voice::plain)
