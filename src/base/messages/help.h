// Messages of the help layer: MSG(ID, speech, braille, screen, bell, voice).

MSG(MSG_HELP, "ﾍ'ﾙﾌﾟ", "ﾍﾙﾌﾟ ｶﾞﾒﾝ", nullptr, Bell::none, Voice::plain)
