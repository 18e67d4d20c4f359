// Messages of the files layer: MSG(ID, speech, braille, screen, bell, voice).

// The disk checks: a place that cannot be used, by error code, with the
// drive letter as the argument; the user may try again or give up.
MSG(MSG_DISK_WRITE_PROTECTED, "ｴ'ﾗｰ~ ｶｷｺﾐ ｷﾝｼ %s'ｷｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ｴﾗｰ ｶｷｺﾐ ｷﾝｼ %sｷｰｦ ｵｼﾃ ｸﾀﾞｻｲ",
    " [%s:] 書込み禁止です キーを押して下さい [ESC]中止", Bell::three, Voice::plain)
MSG(MSG_DISK_BAD_DRIVE, "ｴ'ﾗｰ~ ﾄﾞﾗｲﾌﾞ ｼﾃｲ ﾁ'ｶﾞｲ %s'ｷｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ｴﾗｰ ﾄﾞﾗｲﾌﾞ ｼﾃｲ ﾁｶﾞｲ %sｷｰｦ ｵｼﾃ ｸﾀﾞｻｲ",
    " [%s:] ドライブ指定が違います キーを押して下さい [ESC]中止", Bell::three, Voice::plain)
MSG(MSG_DISK_NOT_READY, "ｴ'ﾗｰ~ ﾄﾞﾗ'ｲﾌﾞﾉ ｼﾞｭ'ﾝﾋﾞｶﾞ ﾃﾞ'ｷﾃﾏｾ*ﾝ %s'ｷｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ｴﾗｰ ﾄﾞﾗｲﾌﾞﾉ ｼﾞｭﾝﾋﾞｶﾞ ﾃﾞｷﾃﾏｾﾝ %sｷｰｦ ｵｼﾃ ｸﾀﾞｻｲ",
    " [%s:] ドライブの準備ができていません キーを押して下さい [ESC]中止", Bell::three, Voice::plain)
MSG(MSG_DISK_BAD_COMMAND, "ｴ'ﾗｰ~ ﾑｺｰﾅ ｺﾏﾝﾄﾞ'ｷｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ｴﾗｰ ﾑｺｰﾅ ｺﾏﾝﾄﾞｷｰｦ ｵｼﾃ ｸﾀﾞｻｲ",
    " 無効なコマンドです キーを押して下さい [ESC]中止", Bell::three, Voice::plain)
MSG(MSG_DISK_DATA_ERROR, "ﾃﾞｰﾀ ｴ'ﾗｰ 'ｷｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ﾃﾞｰﾀ ｴﾗｰ ｷｰｦ ｵｼﾃ ｸﾀﾞｻｲ",
    " データエラーです キーを押して下さい [ESC]中止", Bell::three, Voice::plain)
MSG(MSG_DISK_BAD_REQUEST, "ｴ'ﾗｰ~ ﾖ'ｰｷｭｰ ｹｲｼｷ ﾁ'ｶﾞｲ'ｷｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ｴﾗｰ ﾖｰｷｭｰ ｹｲｼｷ ﾁｶﾞｲｷｰｦ ｵｼﾃ ｸﾀﾞｻｲ",
    " 要求形式が違います キーを押して下さい [ESC]中止", Bell::three, Voice::plain)
MSG(MSG_DISK_SEEK_ERROR, "ｼｰｸ ｴ'ﾗｰ %s'ｷｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ｼｰｸ ｴﾗｰ %sｷｰｦ ｵｼﾃ ｸﾀﾞｻｲ",
    " [%s:] Seek ERROR  キーを押して下さい [ESC]中止", Bell::three, Voice::plain)
MSG(MSG_DISK_NOT_DOS_DISK, "ｴ'ﾗｰ~ ﾄﾞｽﾉ ﾃﾞｨ'ｽｸﾃﾞﾜ ｱﾘﾏｾ*ﾝ %s'ｷｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ｴﾗｰ ﾄﾞｽﾉ ﾃﾞｨｽｸﾃﾞﾜ ｱﾘﾏｾﾝ %sｷｰｦ ｵｼﾃ ｸﾀﾞｻｲ",
    " [%s:] DOSのディスクではありません キーを押して下さい [ESC]中止", Bell::three, Voice::plain)
MSG(MSG_DISK_SECTOR_NOT_FOUND, "ｴ'ﾗｰ~ ｾ'ｸﾀｰｶﾞ ﾐﾂｶﾘﾏｾ*ﾝ %s'ｷｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ｴﾗｰ ｾｸﾀｰｶﾞ ﾐﾂｶﾘﾏｾﾝ %sｷｰｦ ｵｼﾃ ｸﾀﾞｻｲ",
    " [%s:] セクターが見つかりません キーを押して下さい [ESC]中止", Bell::three, Voice::plain)
MSG(MSG_DISK_NO_PAPER, "ｴ'ﾗｰ~ ﾖｰｼｶﾞ ｱﾘﾏｾ*ﾝ'ｷｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ｴﾗｰ ﾖｰｼｶﾞ ｱﾘﾏｾﾝｷｰｦ ｵｼﾃ ｸﾀﾞｻｲ",
    " 用紙がありません キーを押して下さい [ESC]中止", Bell::three, Voice::plain)
MSG(MSG_DISK_WRITE_FAULT, "ｶｷｺﾐ ｴ'ﾗｰ %s'ｷｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ｶｷｺﾐ ｴﾗｰ %sｷｰｦ ｵｼﾃ ｸﾀﾞｻｲ",
    " [%s:] 書込みエラー キーを押して下さい [ESC]中止", Bell::three, Voice::plain)
MSG(MSG_DISK_READ_FAULT, "ﾖﾐｺﾐ ｴ'ﾗｰ %s'ｷｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ﾖﾐｺﾐ ｴﾗｰ %sｷｰｦ ｵｼﾃ ｸﾀﾞｻｲ",
    " [%s:] 読込みエラー キーを押して下さい [ESC]中止", Bell::three, Voice::plain)
MSG(MSG_DISK_GENERAL_FAILURE, "ｴ'ﾗｰﾃﾞｽ'ｷｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ｴﾗｰﾃﾞｽｷｰｦ ｵｼﾃ ｸﾀﾞｻｲ",
    " エラーです キーを押して下さい [ESC]中止", Bell::three, Voice::plain)
MSG(MSG_DISK_OTHER_ERROR, "ｿﾉ'ﾀﾉ ｴ'ﾗｰ'ｷｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "ｿﾉﾀﾉ ｴﾗｰｷｰｦ ｵｼﾃ ｸﾀﾞｻｲ",
    " ?? キーを押して下さい [ESC]中止", Bell::three, Voice::plain)
MSG(MSG_DRIVE_NOT_CONNECTED, " ﾄﾞﾗ'ｲﾌﾞｶﾞ ｾﾂｿﾞｸｻﾚﾃﾏｾ*ﾝ", "%s ﾄﾞﾗｲﾌﾞｶﾞ ｾﾂｿﾞｸｻﾚﾃﾏｾﾝ", "[%s:]ドライブが接続されていません",
    Bell::three, Voice::plain)

// Deleting files (the name is spelled before the speech form).
MSG(MSG_ASK_DELETE, "ｻ'ｸｼﾞｮ ｼﾏｽｶ? YN ", "%s ｻｸｼﾞｮｼﾏｽｶ? YN ", "\"%s\" 削除しますか", Bell::none, Voice::plain)
MSG(MSG_CANNOT_DELETE, "ｻ'ｸｼﾞｮ ﾃﾞｷﾏｾ*ﾝ Y ", "ｻｸｼﾞｮ ﾃﾞｷﾏｾﾝ Y", "\"%s\" 削除できません", Bell::none, Voice::plain)
MSG(MSG_FILES_DELETED, "%5d'ｺﾉ ﾌｧｲﾙｦ ｻ'ｸｼﾞｮ ｼﾏ'ｼﾀ", "%5d ｺ ｻｸｼﾞｮ ｼﾏｼﾀ", "%5d 個のファイルを削除しました", Bell::none,
    Voice::plain)

// Opening and saving (a name the message is about is spelled before it).
MSG(MSG_SAVE_STOPPED, "ﾎｶﾝｦ ﾁｭｰｼ ｼﾏ*ｽ Y", "ﾎｶﾝｦ ﾁｭｰｼｼﾏｽ Y", "保管を中止します", Bell::three, Voice::plain)
MSG(MSG_WRITE_ERROR, "ｶｷｺﾐ ｴ'ﾗｰ Y", "ｶｷｺﾐ ｴﾗｰ Y", "書き込みエラー発生", Bell::three, Voice::plain)
MSG(MSG_CANNOT_SAVE, "ﾜ ﾎｶﾝ ﾃﾞｷﾏｾ*ﾝ  ｷ'ｰｦ ｵｼﾃ ｸﾀﾞｻ*ｲ", "%s ﾜ ﾎｶﾝ ﾃﾞｷﾏｾﾝ", "\"%s\" は保管出来ません", Bell::three,
    Voice::plain)
MSG(MSG_READ_ONLY_NO_SAVE, "ﾘｰﾄﾞｵ'ﾝﾘｰ ﾎｶﾝ ﾃﾞｷﾏｾ*ﾝ", "ﾘｰﾄﾞ ｵﾝﾘｰ ﾎｶﾝ ﾌｶ", "読み込み専用モードです。保管できません。[Y]",
    Bell::none, Voice::plain)
MSG(MSG_BAD_FILE_NAME, "ﾌｧ'ｲﾙﾒｲｶﾞ ﾌﾃ'ｷﾄｰ ﾃﾞｽ Y", "ﾌｧｲﾙﾒｲｶﾞ ﾌﾃｷﾄｰﾃﾞｽ Y", "ファイル名が不適当です [Y]", Bell::three,
    Voice::plain)
MSG(MSG_LINE_COUNT_CHANGED, "ｷﾞｮｰｽｰ ﾍﾝｶﾝｶﾞ ｵｺﾅﾜﾚﾃ ｲﾏｽ", nullptr, nullptr, Bell::three, Voice::plain)
MSG(MSG_ASK_CLEAR_WRITE_PROTECT, "ｶｷｺﾐ ｷﾝｼ ﾃﾞ*ｽ~ｶ'ｲｼﾞｮ ｼﾏ*ｽｶ? YN", "ｶｷｺﾐ ｷﾝｼﾃﾞｽ ｶｲｼﾞｮｼﾏｽｶ? YN",
    "書込禁止属性があります。解除しますか", Bell::three, Voice::plain)
MSG(MSG_ASK_OVERWRITE, "ｶﾞ ｱﾘﾏ*ｽ ｳﾜｶﾞｷｼﾏ*ｽｶ? YN", "%s ｳﾜｶﾞｷｼﾏｽｶ? YN", "\"%s\" がすでにあります。上書きしますか",
    Bell::none, Voice::plain)
MSG(MSG_ASK_SAVE_AS, " ﾃﾞ ﾎｶﾝ ｼﾏ*ｽｶ? YN", "%s ﾃﾞ ﾎｶﾝｼﾏｽｶ? YN", "\"%s\"で保管しますか？", Bell::two, Voice::plain)
MSG(MSG_ASK_SAVE_AS_CONVERTED, " ﾃﾞ ﾎｶﾝ ｼﾏ*ｽｶ? YN", "%s ﾃﾞ ﾎｶﾝｼﾏｽｶ? YN", "行数変換あり \"%s\"で保管しますか？",
    Bell::two, Voice::plain)
MSG(MSG_ASK_SAVE_TEXT, "ﾃ'ｷｽﾄｦ ﾎｶﾝ ｼﾏ*ｽｶ? YN", "ﾎｶﾝｼﾏｽｶ? YN", "編集テキストを保管しますか", Bell::two, Voice::plain)
MSG(MSG_ASK_SAVE_TEXT_CONVERTED, "ﾃ'ｷｽﾄｦ ﾎｶﾝ ｼﾏ*ｽｶ? YN", "ﾎｶﾝｼﾏｽｶ? YN", "行数変換あり 編集テキストを保管しますか",
    Bell::two, Voice::plain)
MSG(MSG_ASK_SAVE_NAMED, " ｦ ﾎｶﾝ ｼﾏ*ｽｶ? YN", "%s ｦ ﾎｶﾝｼﾏｽｶ? YN", "\"%s\"を保管しますか？", Bell::two, Voice::plain)
MSG(MSG_ASK_SAVE_NAMED_CONVERTED, " ｦ ﾎｶﾝ ｼﾏ*ｽｶ? YN", "%s ｦ ﾎｶﾝｼﾏｽｶ? YN", "行数変換あり \"%s\"を保管しますか？",
    Bell::two, Voice::plain)
MSG(MSG_NAMED_FILE_NOT_FOUND, "ﾜ ﾐﾂｶﾘﾏｾ*ﾝ", "%s ﾜ ﾐﾂｶﾘﾏｾﾝ", "\"%s\"は見つかりません", Bell::none, Voice::plain)
MSG(MSG_FILE_NOT_FOUND, "ﾌｧｲﾙｶﾞ ﾐﾂｶﾘﾏｾ*ﾝ", "ﾌｧｲﾙｶﾞ ﾐﾂｶﾘﾏｾﾝ", "ファイルが見つかりません", Bell::none, Voice::plain)
MSG(MSG_CANNOT_OPEN, "ｦ ｵｰﾌﾟﾝ ﾃﾞｷﾏｾﾝ", "%s ｦ ｵｰﾌﾟﾝ ﾃﾞｷﾏｾﾝ", "\"%s\" をオープンできません", Bell::three, Voice::plain)
MSG(MSG_ASK_NEW_FILE, "ﾜ ﾐﾂｶﾘﾏｾ*ﾝ ｱﾀﾗｼ*ｲ ﾌｧｲﾙ ﾃﾞ*ｽｶ? YN", "%s ﾜ ｱﾘﾏｾﾝ ｱﾀﾗｼｲ ﾌｧｲﾙ? YN",
    "\"%s\"は見つかりません。新しいファイルですか？", Bell::none, Voice::plain)
// The page geometry of a new document (the field's value is spelled after it).
MSG(MSG_ROW_COL_FIELD, "ｹﾀ ｷﾞｮ'ｰ ｦ ｲﾚﾃ ｸﾀﾞｻ*ｲ", "ｹﾀ ｷﾞｮｰ %s", "桁行数を入れて下さい [    ]", Bell::none, Voice::plain)
MSG(MSG_ROW_COL_OUT_OF_RANGE, "%s ﾜ~ ﾊ'ﾝｲｦ ｺｴﾃ ｲﾏ*ｽ", "%s ﾜ ﾊﾝｲｦ ｺｴﾃｲﾏｽ", "[%s] は範囲を越えています。", Bell::none,
    Voice::plain)

// The name prompts, one a file kind (in the order of the kinds), with the
// field as the argument; the field is spelled after the speech form and its
// label is drawn beside it.
MSG(MSG_FILE_FIELD_EDIT, "ﾍﾝｼｭｰﾌｧ'ｲﾙ", "ﾍﾝｼｭｰ ﾌｧｲﾙﾒｲ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_FILE_FIELD_SAVE, "ﾎｶﾝﾌｧ'ｲﾙ", "ﾎｶﾝ ﾌｧｲﾙﾒｲ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_FILE_FIELD_INSERT, "ｻｼｺﾐﾌｧ'ｲﾙ", "ｻｼｺﾐ ﾌｧｲﾙﾒｲ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_FILE_FIELD_WRITE, "ｶｷﾀﾞｼﾌｧ'ｲﾙ", "ｶｷﾀﾞｼ ﾌｧｲﾙﾒｲ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_FILE_FIELD_PRINT, "ｲﾝｻﾂﾌｧ'ｲﾙ", "ｲﾝｻﾂ ﾌｧｲﾙﾒｲ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_FILE_FIELD_DELETE, "ｻｸｼﾞｮﾌｧ'ｲﾙ", "ｻｸｼﾞｮ ﾌｧｲﾙﾒｲ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_FILE_FIELD_INDEX, "ﾓｸｼﾞﾌｧ'ｲﾙ", "ﾓｸｼﾞ ﾌｧｲﾙﾒｲ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_FILE_FIELD_KANA, "ｶﾅﾃｷｽﾄﾌｧ'ｲﾙ", "ｶﾅﾃｷｽﾄ ﾌｧｲﾙﾒｲ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_FILE_FIELD_CATALOG, "ﾓｸﾛｸ ﾌｸｼｬﾌｧ'ｲﾙ", "ﾓｸﾛｸ ﾌｸｼｬ ﾌｧｲﾙﾒｲ? %s", nullptr, Bell::none, Voice::plain)
// The same for a file to be written.
MSG(MSG_OUT_FILE_FIELD_EDIT, "ﾍﾝｼｭｰ ﾌｧ'ｲﾙ", "ﾍﾝｼｭｰ ﾌｧｲﾙ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_OUT_FILE_FIELD_SAVE, "ﾎｶﾝ ﾌｧ'ｲﾙ", "ﾎｶﾝ ﾌｧｲﾙ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_OUT_FILE_FIELD_INSERT, "ｻｼｺﾐ ﾌｧ'ｲﾙ", "ｻｼｺﾐ ﾌｧｲﾙ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_OUT_FILE_FIELD_WRITE, "ｶｷﾀﾞｼ ﾌｧ'ｲﾙ", "ｶｷﾀﾞｼ ﾌｧｲﾙ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_OUT_FILE_FIELD_PRINT, "ｲﾝｻﾂ ﾌｧ'ｲﾙ", "ｲﾝｻﾂ ﾌｧｲﾙ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_OUT_FILE_FIELD_DELETE, "ｻｸｼﾞｮ ﾌｧ'ｲﾙ", "ｻｸｼﾞｮ ﾌｧｲﾙ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_OUT_FILE_FIELD_INDEX, "ﾓｸｼﾞ ﾌｧ'ｲﾙ", "ﾓｸｼﾞ ﾌｧｲﾙ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_OUT_FILE_FIELD_KANA, "ｶﾅﾃｷｽﾄ ﾌｧ'ｲﾙ", "ｶﾅﾃｷｽﾄ ﾌｧｲﾙ? %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_OUT_FILE_FIELD_CATALOG, "ﾓｸﾛｸ ﾌｸｼｬ ﾌｧ'ｲﾙ", "ﾓｸﾛｸ ﾌｸｼｬ ﾌｧｲﾙ? %s", nullptr, Bell::none, Voice::plain)

// The file selector.
MSG(MSG_FILER, "ﾌｧｲﾗｰ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_MARKED, "ﾏｰｸ ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_DRIVE, "ﾄﾞﾗｲﾌﾞ %s", "ﾄﾞﾗｲﾌﾞ %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_HEADER_INFO, "ﾍｯﾀﾞｰ ｼﾞｮｰﾎｰ", "ﾍｯﾀﾞｰ ｼﾞｮｰﾎｰ", nullptr, Bell::none, Voice::plain)
MSG(MSG_HEADER_CHOICES, "1 DIR 2: DIRﾄ ｼｮﾒｲ 3 ﾓｸﾛｸ 4 DIR ｽﾍﾞﾃ 5 DIRﾄ ｼｮﾒｲｽﾍﾞﾃ 6 ﾓｸﾛｸｽﾍﾞﾃ",
    "1 DIR 2: DIRﾄ ｼｮﾒｲ 3 ﾓｸﾛｸ 4 DIR ｽﾍﾞﾃ 5 DIRﾄ ｼｮﾒｲｽﾍﾞﾃ 6 ﾓｸﾛｸｽﾍﾞﾃ",
    "1:DIR 2:DIR+書名 3:目録 4:ALL DIR 5:ALL DIR+書名 6:ALL 目録 ? ", Bell::none, Voice::plain)

// Pages of another file: inserting, writing out, the lines per page.
MSG(MSG_ASK_ROWS_DIFFER, "ｷﾞｮ'ｰ'ｽｰｶﾞ ﾁｶﾞｲﾏ*ｽ~ ｼﾞｯｺｰ ｼﾏ*ｽｶ? YN", "ｷﾞｮｰｽｰｶﾞ ﾁｶﾞｲﾏｽ ｼﾞｯｺｰｼﾏｽｶ? YN",
    "行数が一致しません。実行しますか", Bell::none, Voice::plain)
MSG(MSG_ASK_COLUMNS_DIFFER, "ｹﾀ'ｽｰｶﾞ ﾁｶﾞｲﾏ*ｽ~ ｼﾞｯｺｰ ｼﾏ*ｽｶ? YN", "ｹﾀｽｰｶﾞ ﾁｶﾞｲﾏｽ ｼﾞｯｺｰｼﾏｽｶ? YN",
    "桁数が一致しません。実行しますか", Bell::none, Voice::plain)
MSG(MSG_START_PAGE_FIELD, "ｶｲｼ ﾍﾟｰｼﾞ %s", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_END_PAGE_FIELD, "ｼｭｰﾘｮｰ ﾍﾟｰｼﾞ %s", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_CANNOT_CONVERT_NO_EDIT, "ﾍﾝｼｭｰ ﾌｶﾉ ﾀﾒ ﾍﾝｶﾝ ﾃﾞｷﾏｾﾝ", "ﾍﾝｼｭｰ ﾌｶ ﾍﾝｶﾝﾃﾞｷﾏｾﾝ", "編集不可のため変換できません。",
    Bell::none, Voice::plain)
MSG(MSG_LINE_COUNT_FIELD, "ｷﾞｮｰｽｰ ﾍﾝｶﾝ %s", "ｷﾞｮｰｽｰ ﾍﾝｶﾝ %s", nullptr, Bell::none, Voice::plain)
MSG(MSG_CONVERSION_OVERFLOWS, "ｷﾞｮｰｶﾞ ｱﾌﾚﾙﾉﾃﾞ ﾍﾝｶﾝ ﾃﾞｷﾏｾﾝ", "ｷﾞｮｰｶﾞ ｱﾌﾚﾏｽ", "変換不可、行があふれます。", Bell::none,
    Voice::plain)
MSG(MSG_PAGE_LINE_HAS_TEXT, "ﾍﾟｰｼﾞｷﾞｮｰﾆ ﾓｼﾞｶﾞ ｱﾙﾉﾃﾞ ﾍﾝｶﾝ ﾃﾞｷﾏｾﾝ", "ﾍﾟｰｼﾞｷﾞｮｰﾆ ﾓｼﾞｱﾘ ﾍﾝｶﾝﾃﾞｷﾏｾﾝ",
    "変換不可、%d 頁の頁行に文字があります。", Bell::three, Voice::plain)

// The catalog.
MSG(MSG_CATALOG_SCREEN, "ﾓｸﾛｸ ｶﾞﾒﾝ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_CATALOG_INPUT, "ﾓｸﾛｸ ﾆｭｰﾘｮｸ ﾀﾌﾞ ﾓｸﾛｸ ﾌｸｼｬ", "ﾓｸﾛｸ ﾆｭｰﾘｮｸ ﾀﾌﾞ ﾓｸﾛｸ ﾌｸｼｬ", "目録入力 [TAB]:目録複写", Bell::none,
    Voice::plain)
MSG(MSG_CATALOG_INPUT_AGAIN, "ﾓｸﾛｸ ﾆｭｰﾘｮｸ", "ﾓｸﾛｸ ﾆｭｰﾘｮｸ", "目録入力 [TAB]:目録複写", Bell::none, Voice::plain)
MSG(MSG_ASK_COPY_CATALOG, "ﾉ ﾓｸﾛｸﾉ ﾅｲﾖｰｦ ﾌｸｼｬ ｼﾏｽ ﾖﾛｼｲﾃﾞｽｶ? YN", "%s ﾉ ﾓｸﾛｸｦ ﾌｸｼｬｼﾏｽｶ? YN", "\"%s\" の目録を複写します。",
    Bell::none, Voice::plain)
MSG(MSG_ASK_CATALOG_OK, "ﾓｸﾛｸﾉ ﾅｲﾖｰﾜ ﾖﾛｼｲﾃﾞｽｶ? ｴｽｹ'ｰ'ﾌﾟ ﾁｭｰｼ YN", "ﾓｸﾛｸﾉ ﾅｲﾖｰ OK? YN", "目録の内容はいいですか [ESC]中止 ",
    Bell::none, Voice::plain)
MSG(MSG_CATALOG_STORED, "ﾓｸﾛｸｦ ﾄｰﾛｸ ｼﾏｼﾀ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_ASK_DROP_CATALOG_CHANGES, "ﾍﾝｺｰｦ ﾁｭｰｼ ｼﾏｽ ﾖﾛｼｲﾃﾞｽｶ YN", "ﾍﾝｺｰｦ ﾁｭｰｼｼﾏｽ YN", "目録変更中止、よろしいですか",
    Bell::none, Voice::plain)
MSG(MSG_CATALOG_CHANGES_DROPPED, "ﾍﾝｺｰｦ ﾁｭｰｼ ｼﾏｼﾀ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_NOT_A_REGULAR_FILE, "ﾜ ﾌﾂｰﾉ ﾌｧｲﾙﾃﾞﾜ ｱﾘﾏｾ*ﾝ", "%s ﾜ ﾌﾂｰﾉ ﾌｧｲﾙﾃﾞﾜ ｱﾘﾏｾﾝ", "\"%s\" は通常のファイルではありません",
    Bell::three, Voice::plain)
MSG(MSG_ASK_CHANGED_ELSEWHERE, "ｦ ﾎｶﾉ ﾌﾟﾛｸﾞﾗﾑｶﾞ ｶｴﾏｼﾀ ｳﾜｶﾞｷｼﾏ*ｽｶ? YN", "%s ｶﾞ ｶﾜｯﾃｲﾏｽ ｳﾜｶﾞｷｼﾏｽｶ? YN",
    "\"%s\" は開いた後で変わりました。上書きしますか", Bell::three, Voice::plain)

// Braille files of other formats (BRF, PEF, Unicode braille text): read
// whole or refused whole (the reason, with its line and cell, is the
// argument), and what the document could not keep as the file had it.
MSG(MSG_EXCHANGE_REFUSED, "ﾖﾐｺﾒﾏｾ*ﾝ~ %s", "ﾖﾐｺﾒﾏｾﾝ %s", "%s", Bell::three, Voice::plain)
MSG(MSG_EXCHANGE_NOT_WRITTEN, "ｶｷｺﾒﾏｾ*ﾝ~ %s", "ｶｷｺﾒﾏｾﾝ %s", "%s", Bell::three, Voice::plain)
MSG(MSG_EXCHANGE_OPENED, "%s ｶﾗ ﾖﾐｺﾐﾏ*ｼﾀ~ ﾃ'ｨｰﾌﾞｲｵｰﾃﾞ ﾎｶﾝ ｼﾏｽ", "%s ｶﾗ ﾖﾐｺﾐﾏｼﾀ TVOﾃﾞ ﾎｶﾝｼﾏｽ",
    "%s から読み込みました。保管は .TVO です", Bell::two, Voice::plain)
MSG(MSG_LINES_WRAPPED, "ﾅｶﾞｲ ｷﾞｮ'ｰｦ %d ｷﾞｮｰ ｵﾘｶｴｼﾏ*ｼﾀ", "ﾅｶﾞｲ ｷﾞｮｰｦ %d ｷﾞｮｰ ｵﾘｶｴｼﾏｼﾀ", "1行に入らない %d 行を折り返しました",
    Bell::one, Voice::plain)
MSG(MSG_PAGES_CONTINUED, "ﾅｶﾞｲ ﾍﾟｰｼﾞｦ %d ﾍﾟｰｼﾞ ﾂｷﾞﾉ ﾍﾟｰｼﾞﾆ ﾂﾂﾞｹﾏ*ｼﾀ", "ﾅｶﾞｲ ﾍﾟｰｼﾞｦ %d ﾍﾟｰｼﾞ ﾂｷﾞﾆ ﾂﾂﾞｹﾏｼﾀ",
    "1頁に入らない %d 頁を次の頁に続けました", Bell::one, Voice::plain)
MSG(MSG_EXCHANGE_NOTE, "%s", "%s", "%s", Bell::one, Voice::plain)
// A document is not saved as kana text: that is the kana export's.
MSG(MSG_KANA_NAME_NOT_FOR_SAVE, "ｶﾅﾃｷｽﾄﾉ ﾅﾏｴﾆﾜ ﾎｶﾝ ﾃﾞｷﾏｾ*ﾝ~ ｶﾅﾃｷｽﾄﾜ ｴｽｹｰﾌﾟ ｹｰﾃﾞ ｶｷﾀﾞｼﾏｽ",
    "ｶﾅﾃｷｽﾄﾉ ﾅﾏｴﾆﾜ ﾎｶﾝﾃﾞｷﾏｾﾝ ESC Kﾃﾞ ｶｷﾀﾞｼﾏｽ", "かなテキストの名前には保管できません [ESC]Kで書き出します",
    Bell::three, Voice::plain)
// Writing a document or pages out, and its end.
MSG(MSG_WRITING, "ｶｷｺﾐﾁｭｰ", "ｶｷｺﾐﾁｭｰ", nullptr, Bell::none, Voice::plain)
MSG(MSG_WRITTEN, "ｶｷｺﾐ ｼｭｰﾘｮｰ", nullptr, nullptr, Bell::none, Voice::plain)
// A recovery copy of the document being opened (kept while it had unsaved
// changes, when the program ended without saving) is newer than its file.
MSG(MSG_ASK_OPEN_RECOVERED, "ﾉ ﾎｶﾝ ｻﾚﾃｲﾅｲ ﾍﾝｺｰｶﾞ ｱﾘﾏｽ ｿﾚｦ ﾋﾗｷﾏ*ｽｶ? YN", "%s ﾉ ﾎｶﾝｻﾚﾃｲﾅｲ ﾍﾝｺｰｱﾘ ﾋﾗｷﾏｽｶ? YN",
    "\"%s\" の保管されていない変更があります。それを開きますか", Bell::two, Voice::plain)
