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
