// Messages of the input layer: MSG(ID, speech, braille, screen, bell, voice).
MSG(MSG_KEYBOARD_TYPE, "%s", "ﾆｭｰﾘｮｸ %s", "キーボードを%sにしました", Bell::none, Voice::plain)

// The input method and the follow level. The argument of the six-key one:
// the key of dot 1; of the kana one: the JIS kana layout when it is on.
MSG(MSG_INPUT_SIX_KEY, "ﾛｸﾃﾝ %s", "ﾛｸﾃﾝ %s", "６点入力 %s", Bell::none, Voice::plain)
MSG(MSG_INPUT_ROMAJI, "ﾛｰﾏｼﾞ", "ﾛｰﾏｼﾞ", "ローマ字入力", Bell::none, Voice::plain)
MSG(MSG_INPUT_KANA, "ｶﾅ%s", "ｶﾅ%s", "カナ入力%s", Bell::none, Voice::plain)
MSG(MSG_JIS_KANA_ON, "ｼﾞｽ ｶﾅﾊｲﾚﾂ ｵ'ﾝ", "JIS ｶﾅﾊｲﾚﾂ ｵﾝ", "カナ入力をJISかな配列のキーで打ちます", Bell::none,
    Voice::plain)
MSG(MSG_JIS_KANA_OFF, "ｼﾞｽ ｶﾅﾊｲﾚﾂ ｵ'ﾌ", "JIS ｶﾅﾊｲﾚﾂ ｵﾌ", "カナ入力をキーの文字のままで打ちます", Bell::none,
    Voice::plain)
// Committed text: a character that has no braille form; the argument is
// the character as shown.
MSG(MSG_NO_BRAILLE_FORM, "ﾃﾝｼﾞﾆ ﾃﾞｷﾅｲ ﾓｼﾞﾃﾞｽ", "ﾃﾝｼﾞﾆ ﾃﾞｷﾅｲ ﾓｼﾞ", "点字にできない文字です「%s」", Bell::three,
    Voice::plain)
// The stand-in of the non-conversion key: the next key calls a short phrase.
MSG(MSG_PHRASE_KEY_NEXT, "ﾀﾝｺﾞ ﾖﾋﾞﾀﾞｼ", "ﾀﾝｺﾞ ﾖﾋﾞﾀﾞｼ", "短文呼出：短文のキーを押してください", Bell::none,
    Voice::plain)
MSG(MSG_PHRASE_KEY_CANCELLED, "ﾀﾝｺﾞ ﾖﾋﾞﾀﾞｼ ﾁｭｰｼ", "ﾀﾝｺﾞ ﾖﾋﾞﾀﾞｼ ﾁｭｰｼ", "短文呼出を取り消しました", Bell::none,
    Voice::plain)
