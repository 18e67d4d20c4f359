// Messages of the speech layer: MSG(ID, speech, braille, screen, bell, voice).
