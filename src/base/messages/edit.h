// Messages of the edit layer: MSG(ID, speech, braille, screen, bell, voice).
