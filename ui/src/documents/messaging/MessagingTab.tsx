/** Admin console tab "Messaging": the three share channels. */
export function MessagingTab({ readOnly }: { readOnly: boolean }) {
  void readOnly;
  return null;
}
