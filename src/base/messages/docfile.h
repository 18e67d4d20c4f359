// Messages of the docfile layer: MSG(ID, speech, braille, screen, bell, voice).
