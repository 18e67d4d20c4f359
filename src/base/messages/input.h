// Messages of the input layer: MSG(ID, speech, braille, screen, bell, voice).
MSG(MSG_KEYBOARD_TYPE, "%s", "ﾆｭｰﾘｮｸ %s", "キーボードを%sにしました", Bell::none, Voice::plain)
