// Messages of the screen layer: MSG(ID, speech, braille, screen, bell, voice).
MSG(MSG_PAGE_KEYS_BY_PAGE, "ﾍﾟｰｼﾞﾀﾝｲ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_PAGE_KEYS_BY_SCREEN, "ｶﾞﾒﾝﾀﾝｲ", nullptr, nullptr, Bell::none, Voice::plain)
MSG(MSG_TAB_SETTING, "ﾀﾌﾞｾ'ｯﾃｲ", "ﾀﾌﾞ ｾｯﾃｲ", "タブ設定 [SPACE]設定､解除 [ESC][CR]終了 何か所でも設定可", Bell::none,
    Voice::plain)
MSG(MSG_UNDERLINE, "ｱﾝﾀﾞｰﾗ'ｲﾝ %s", nullptr, nullptr, Bell::none, Voice::plain)
