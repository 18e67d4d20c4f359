// Messages of the conversion program: MSG(ID, speech, braille, screen, bell, voice).
MSG(MSG_WUM_GREETING, "ﾃｷｽﾄｶﾗ ﾃﾝｼﾞｴ ﾍﾝｶﾝ ｼﾏｽ", nullptr, nullptr, Bell::none, Voice::plain)
// The name prompts; the label is drawn beside the field.
MSG(MSG_WUM_TEXT_FIELD, "ﾃｷｽﾄ ﾌｧ'ｲﾙ", "ﾃｷｽﾄ ﾌｧｲﾙﾒｲ? %s", nullptr, Bell::none, Voice::plain)
// The text file named (spelled before the speech form).
MSG(MSG_WUM_NO_TEXT, "ﾜ ｱﾘﾏｾ*ﾝ", "%s ﾜ ｱﾘﾏｾﾝ", "テキストファイル \"%s\" がありません", Bell::three, Voice::plain)
MSG(MSG_WUM_CANNOT_READ, "ｦ ﾖﾒﾏｾ*ﾝ", "%s ｦ ﾖﾒﾏｾﾝ", "\"%s\" を読めません", Bell::three, Voice::plain)
MSG(MSG_WUM_NOT_TEXT, "ﾜ ﾃｷｽﾄ ﾌｧｲﾙﾃﾞﾜ ｱﾘﾏｾ*ﾝ", "%s ﾜ ﾃｷｽﾄﾃﾞﾜ ｱﾘﾏｾﾝ", "\"%s\" はテキストファイルではありません",
    Bell::three, Voice::plain)
// The analyser and its dictionary, with the Debian packages that hold them.
MSG(MSG_WUM_NO_MECAB, "ｹｲﾀｲｿ ｶｲｾｷﾉ MeCab ｶﾞ ｱﾘﾏｾ*ﾝ", "MeCab ｶﾞ ｱﾘﾏｾﾝ libmecab2",
    "MeCab がありません：Debian のパッケージ mecab と libmecab2 を入れて下さい", Bell::three, Voice::plain)
MSG(MSG_WUM_NO_DICTIONARY, "MeCab ﾉ ｼﾞｼｮｶﾞ ｱﾘﾏｾ*ﾝ", "ｼﾞｼｮｶﾞ ｱﾘﾏｾﾝ mecab-ipadic-utf8",
    "MeCab の辞書がありません：Debian のパッケージ mecab-ipadic-utf8 を入れて下さい", Bell::three, Voice::plain)
MSG(MSG_WUM_NOT_IPADIC, "ｼﾞｼｮｶﾞ IPA ｼﾞｼｮﾃﾞﾜ ｱﾘﾏｾ*ﾝ", "IPA ｼﾞｼｮﾃﾞﾜ ｱﾘﾏｾﾝ",
    "辞書が IPA 辞書ではありません：mecab-ipadic-utf8 の辞書を使います", Bell::three, Voice::plain)
MSG(MSG_WUM_CONVERTING, "ﾍﾝｶﾝﾁｭｰ", "%s ﾍﾝｶﾝﾁｭｰ", "変換中 \"%s\"", Bell::none, Voice::plain)
MSG(MSG_WUM_DONE, "ﾍﾝｶﾝ ｼｭｰﾘｮｰ %d ﾍﾟｰｼﾞ", "ﾍﾝｶﾝ ｼｭｰﾘｮｰ %d ﾍﾟｰｼﾞ", "変換終了 %d 頁", Bell::two, Voice::plain)
MSG(MSG_WUM_UNREAD, "ﾖﾒﾅｲ ﾓｼﾞｶﾞ %d ｺ ｱﾘﾏｽ", "ﾖﾒﾅｲ ﾓｼﾞ %dｺ", "読めない文字 %d 個：点字では 5の点と4-5-6の点の印です",
    Bell::three, Voice::plain)
MSG(MSG_WUM_TOO_LONG, "ｷﾞｮｰｶﾞ ｱﾌﾚﾙﾉﾃﾞ ﾍﾝｶﾝ ﾃﾞｷﾏｾ*ﾝ", "ｷﾞｮｰｶﾞ ｱﾌﾚﾏｽ", "行があふれます：テキストを分けて変換して下さい",
    Bell::three, Voice::plain)
