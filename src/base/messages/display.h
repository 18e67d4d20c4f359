// Messages of the display layer: MSG(ID, speech, braille, screen, bell, voice).
