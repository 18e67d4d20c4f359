// Messages of the docfile layer: MSG(ID, speech, braille, screen, bell, voice).
MSG(MSG_PAGES_OVERFLOW, "ﾍﾟｰｼﾞｶﾞ ｱﾌﾚﾏ*ｽ~ ｷ'ｰｦ ｵｽ", "ﾍﾟｰｼﾞｶﾞ ｱﾌﾚﾏｽ Y", "\"%s\" 頁があふれます", Bell::three,
    Voice::plain)
MSG(MSG_NOT_READ_TO_END, "ｦ ｻ'ｲｺﾞﾏﾃﾞ ﾖﾒﾏｾ*ﾝ", "ｻｲｺﾞﾏﾃﾞ ﾖﾒﾏｾﾝ %s", "\"%s\"を最後まで読み込めません", Bell::three,
    Voice::plain)
MSG(MSG_READ_ERROR_FILE, "ﾖﾐｺﾐ ｴ'ﾗｰ %s", "ﾖﾐｺﾐ ｴﾗｰ %s", "%s", Bell::three, Voice::plain)
MSG(MSG_EMPTY_FILE, "ｶﾗﾉ ﾌｧｲﾙﾃﾞｽ~ ｷ'ｰｦ ｵｽ", "%s ｶﾗﾉ ﾌｧｲﾙﾃﾞｽ Y", "\"%s\" は空のファイルです", Bell::three,
    Voice::plain)
MSG(MSG_BAD_HEADER, "ﾍｯﾀﾞｰｲ'ｼﾞｮｰ~ｷ'ｰｦ ｵｽ", "ﾍｯﾀﾞｰ ｲｼﾞｮｰﾃﾞｽ Y", "\"%s\" ヘッダーが異常です", Bell::three,
    Voice::plain)
MSG(MSG_START_PAGE_TOO_LARGE, "ｶｲｼ ﾍﾟｰｼﾞｶﾞ ｵｵｷ ｽｷﾞﾏ*ｽ~ ｷ'ｰｦ ｵｽ", "ｶｲｼ ﾍﾟｰｼﾞｶﾞ ｵｵｷｽｷﾞﾏｽ",
    "\"%s\" 開始頁が大き過ぎます", Bell::three, Voice::plain)
MSG(MSG_FILE_READING, "ﾖﾐｺﾐﾁｭｰ", "%s ﾖﾐｺﾐﾁｭｰ", nullptr, Bell::none, Voice::plain)
MSG(MSG_FILE_READ, "ﾖﾐｺﾐ ｼｭｰﾘｮｰ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_FILE_WRITING, "ｶｷｺﾐﾁｭｰ", "ｶｷｺﾐﾁｭｰ", nullptr, Bell::none, Voice::plain)
MSG(MSG_FILE_WRITTEN, "ｶｷｺﾐ ｼｭｰﾘｮｰ", nullptr, nullptr, Bell::none, Voice::plain)
// What of a file could not be kept as cells, said once: where the first is,
// what it is and how much there was (the argument says it).
MSG(MSG_LOAD_LOSS, "%s ﾘｰﾄﾞｵ'ﾝﾘｰﾃﾞ ﾋﾗｷﾏ*ｽ", "%s ﾘｰﾄﾞ ｵﾝﾘｰ", "%s。読み込み専用で開きます", Bell::three,
    Voice::plain)
MSG(MSG_INSERT_LOSS, "%s ｿｳﾆｭｰ ｻﾚﾏｾﾝ", "%s ｿｳﾆｭｰ ｻﾚﾏｾﾝ", "%s。これは挿入されません", Bell::three, Voice::plain)
