# The steps of wordbloom_prepare_data_dir for a family at the limit of twenty children: Child 1,
# then nineteen added in this order (Tia last, and so current), with a child form confirmed once.
set(WORDBLOOM_TWENTY_CHILDREN
  add=Ava add=Ben add=Cleo add=Dan add=Eli add=Finn add=Gus add=Hana add=Ivy add=Jon
  add=Kai add=Lea add=Max add=Nia add=Oto add=Pia add=Rex add=Sam add=Tia forms-confirmed)
