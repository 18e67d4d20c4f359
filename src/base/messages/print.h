// Messages of the print layer: MSG(ID, speech, braille, screen, bell, voice).

// The print menu.
MSG(MSG_PRINT_MENU, "ｲﾝｻﾂ ﾒﾆｭｰ ", "ｲﾝｻﾂ ﾒﾆｭｰ  PF1-6 ",
    "印刷設定をしてください。よければ [P]or[ﾘﾀｰﾝ] で印刷開始、中止は[ESC] ? ", Bell::none, Voice::plain)
MSG(MSG_PRINT_MENU_KEYS,
    "ｲﾝｻﾂ ﾀｲｼｮｰF1~ ｽﾐｼﾞ ｷﾞｮｰｽｰF2~ ﾌﾟﾘﾝﾀｰ ﾍﾝｺｰF3~ ﾋﾀﾞﾘ ﾖﾊｸF4~ ﾘｮｰﾒﾝ ｶﾀﾒﾝF5~ ｲﾝｻﾂ ﾌﾞｽｰF6~ RS ｾｯﾃｰF9~ "
    "ﾁｭｰｼF10",
    nullptr, nullptr, Bell::none, Voice::plain)
// The new value of an option, its speech text as the argument.
MSG(MSG_PRINT_OPTION, "%s", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_PRINT_FONT_ON, "ﾌﾟﾘﾝﾀｰ ﾌｫﾝﾄ ﾄｰﾛｸ ｵ'ﾝ", "ﾌﾟﾘﾝﾀｰ ﾌｫﾝﾄ ﾄｳﾛｸ ｵﾝ", "印刷前にプリンターへ点字フォントを登録します",
    Bell::none, Voice::plain)
MSG(MSG_PRINT_FONT_OFF, "ﾌﾟﾘﾝﾀｰ ﾌｫﾝﾄ ﾄｰﾛｸ ｵ'ﾌ", "ﾌﾟﾘﾝﾀｰ ﾌｫﾝﾄ ﾄｳﾛｸ ｵﾌ", "点字フォントを登録せずに印刷します",
    Bell::none, Voice::plain)

// A run.
MSG(MSG_PRINT_SET_RS_SPEED, "RS232C ｽﾋﾟ'ｰﾄﾞｦ ｾｯﾃｰ ｼﾃ ｸﾀﾞｻ*ｲ", "RS232C ｽﾋﾟｰﾄﾞｦ ｾｯﾃｲｼﾃ ｸﾀﾞｻｲ",
    "RS232Cｽﾋﾟｰﾄﾞを設定してください", Bell::three, Voice::plain)
MSG(MSG_PRINT_DONE, "ｲﾝｻﾂ ｼｭｰﾘｮｰ~ ﾅﾆｶ ｷ'ｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ｲﾝｻﾂ ｼｭｰﾘｮｰ", "印刷終了。何かキーを押してください。",
    Bell::two, Voice::plain)
MSG(MSG_PRINT_STOPPED, "ｲﾝｻﾂ ﾁｭｰｼ~ ﾅﾆｶ ｷ'ｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ｲﾝｻﾂ ﾁｭｰｼ", "印刷中止。何かキーを押してください。",
    Bell::two, Voice::plain)
MSG(MSG_PRINT_FONT_LOADING, "ﾃﾝｼﾞ ﾌｫﾝﾄ ﾄｰﾛｸﾁｭｰ", "ﾌﾟﾘﾝﾀｰｴ ﾃﾝｼﾞ ﾌｫﾝﾄ ﾄｳﾛｸﾁｭｳ", "ﾌﾟﾘﾝﾀｰ へ点字ﾌｫﾝﾄ 外字登録中",
    Bell::none, Voice::plain)
// The paper question: the side and the copy spoken as the argument, and
// shown after the name ("\"name\" 表面 2部目").
MSG(MSG_PRINT_PAPER, "%s ｲﾝｻﾂ ｼﾏ*ｽ~ ﾘﾀｰﾝ ｼﾞｯｺｰ~ ｴｽｹｰﾌﾟ ﾁｭｰｼ", "%s ｲﾝｻﾂ ﾘﾀｰﾝ ｼﾞｯｺｳ ESC ﾁｭｳｼ",
    "%sを印刷します。[ﾘﾀｰﾝ]:実行 [ESC]:中止 ", Bell::none, Voice::plain)
MSG(MSG_PRINT_PAUSED, "ｲﾝｻﾂ ｲﾁｼﾞ ﾃｰｼ~ ｽﾍﾟｰｽ ｻｲｶｲ~ ｴｽｹｰﾌﾟ ﾁｭｰｼ", "ｲﾝｻﾂ ｲﾁｼﾞﾃｲｼ SPACE ｻｲｶｲ ESC ﾁｭｳｼ",
    "印刷  一時停止中  [SPACE]:再開 [ESC]:中止", Bell::none, Voice::plain)
// The stop question, the name shown.
MSG(MSG_ASK_PRINT_STOP, "ｲﾝｻﾂｦ ﾁｭｰｼ ｼﾏ*ｽｶ? YN", "%s ｲﾝｻﾂｦ ﾁｭｳｼｼﾏｽｶ? YN", "\"%s\"印刷を中止しますか", Bell::none,
    Voice::plain)
MSG(MSG_ASK_RS_STOP, "RSﾆｰｻ'ﾝﾆｰC ｼｭﾂﾘｮｸｦ ﾁｭｰｼ ｼﾏ*ｽｶ YN", "RS232C ｼｭﾂﾘｮｸｦ ﾁｭｳｼｼﾏｽｶ YN", "RS232C 出力を中止しますか",
    Bell::none, Voice::plain)
// The ESA721 prints both sides of 18-line pages only; shown after the
// name, the sides and the page length.
MSG(MSG_ASK_ESA_ONE_SIDE, "18 ｷﾞｮｰ ﾃﾞｰﾀ ｲｶﾞｲﾜ ﾘｮｰﾒﾝ ｲﾝｻﾂ ﾃﾞｷﾏｾ*ﾝ~ ｶﾀﾒﾝ ｲﾝｻﾂ ｼﾏ*ｽｶ? YN",
    "18 ｷﾞｮｳ ｲｶﾞｲ ｶﾀﾒﾝ ｲﾝｻﾂ ｼﾏｽｶ? YN", "%s 行片面印刷しますか", Bell::three, Voice::plain)

// Where the bytes could not go (the run is not reported as finished).
MSG(MSG_PRINT_NO_DEVICE, "ﾌﾟﾘﾝﾀｰｶﾞ ﾂﾅｶﾞｯﾃ ｲﾏｾ*ﾝ", "ﾌﾟﾘﾝﾀｰｶﾞ ﾂﾅｶﾞｯﾃ ｲﾏｾﾝ", "プリンターがつながっていません",
    Bell::three, Voice::plain)
MSG(MSG_PRINT_WRITE_FAILED, "ﾌﾟﾘﾝﾀｰｴﾉ ｼｭﾂﾘｮｸﾆ ｼｯﾊﾟｲ ｼﾏ*ｼﾀ", "ﾌﾟﾘﾝﾀｰｴﾉ ｼｭﾂﾘｮｸﾆ ｼｯﾊﾟｲ ｼﾏｼﾀ",
    "プリンターへの出力に失敗しました", Bell::three, Voice::plain)
MSG(MSG_PRINT_STALLED, "ﾌﾟﾘﾝﾀｰｶﾞ ｵｰﾄｰ ｼﾏｾ*ﾝ", "ﾌﾟﾘﾝﾀｰｶﾞ ｵｳﾄｳ ｼﾏｾﾝ", "プリンターが応答しません", Bell::three,
    Voice::plain)
MSG(MSG_PRINT_BAD_TARGET, "ｲﾝｻﾂｻｷﾉ ｼﾃｰｶﾞ ﾁｶﾞｲﾏ*ｽ", "ｲﾝｻﾂｻｷﾉ ｼﾃｲｶﾞ ﾁｶﾞｲﾏｽ", "印刷先の指定 TAVO_PRINTER が正しくありません",
    Bell::three, Voice::plain)
MSG(MSG_PRINT_NO_CUPS, "CUPS ｲﾝｻﾂﾜ ﾂｶｴﾏｾ*ﾝ", "CUPS ｲﾝｻﾂﾜ ﾂｶｴﾏｾﾝ", "CUPS への印刷はこのプログラムでは使えません",
    Bell::three, Voice::plain)
MSG(MSG_PRINT_SERVER_UNREACHABLE, "ｲﾝｻﾂ ｻｰﾊﾞｰﾆ ｾﾂｿﾞｸ ﾃﾞｷﾏｾ*ﾝ", "ｲﾝｻﾂ ｻｰﾊﾞｰﾆ ｾﾂｿﾞｸ ﾃﾞｷﾏｾﾝ",
    "印刷サーバーに接続できません", Bell::three, Voice::plain)
MSG(MSG_PRINT_NO_QUEUE, "ｲﾝｻﾂ ｷｭｰｶﾞ ﾐﾂｶﾘﾏｾ*ﾝ", "ｲﾝｻﾂ ｷｭｰｶﾞ ﾐﾂｶﾘﾏｾﾝ", "印刷キューが見つかりません", Bell::three,
    Voice::plain)
MSG(MSG_PRINT_REFUSED, "ｲﾝｻﾂ ｷｭｰｶﾞ ｳｹﾂｹﾏｾ*ﾝ", "ｲﾝｻﾂ ｷｭｰｶﾞ ｳｹﾂｹﾏｾﾝ", "印刷キューが印刷を受け付けません", Bell::three,
    Voice::plain)

// The serial output command.
MSG(MSG_PRINT_RS_NOT_USED, "RSﾆｰｻ'ﾝﾆｰC ﾉ ｾｯﾃｰｶﾞ ﾐ'ｼﾖｳﾆ ﾅｯﾃｲﾏｽ ｼｭ'ﾂﾘｮｸ ﾃﾞ'ｷﾏｾﾝ", "RS232C ﾐｼﾖｳ ｼｭﾂﾘｮｸ ﾃﾞｷﾏｾﾝ",
    "RS232C の設定が未使用になっているので出力できません", Bell::three, Voice::plain)
// The receiver ("ﾌﾞﾚｰﾙﾉｰﾄ" or "ﾃﾝｼﾞｲﾝｻﾂ") as the argument.
MSG(MSG_SERIAL_OUT_START, "%s ｼｭﾂﾘｮｸ ｶｲｼ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_SERIAL_OUT_DONE, "ｼｭﾂﾘｮｸ ｼｭｰﾘｮｰ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_SERIAL_OUT_STOPPED, "ｼｭﾂﾘｮｸ ﾁｭｰｼ", nullptr, nullptr, Bell::none, Voice::plain)
